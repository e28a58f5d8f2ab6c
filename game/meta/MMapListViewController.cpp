/*
 * Shows the level list and starts the level picked from it. BuildData makes the rows, SetData
 * stores them and WillLoadView builds the panel; whichever of the last two runs later fills the
 * panel through ShowData. Presses come back from the panel through OnSelectItem and OnClickGoBack.
 * The panel is held by a handle, so each use checks that it still exists.
 */
#include "game/meta/MMapListViewController.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/platform/PrefStore.h"
#include "game/meta/MapListItem.h"
#include "game/meta/MapListPanel.h"
#include "game/nav/ViewControllerNav.h"
#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

VR_REGISTER_COMPONENT(MMapListViewController);

double MMapListViewController::lastRequestMapListTime() {
    const std::string stored = vr::PrefStore::instance().getString(LastRequestMapListTimeKey);
    char* end = nullptr;
    const double value = std::strtod(stored.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number, so an empty or unreadable value
    // gives 0. Text such as "inf" or "nan" does parse and is turned away by isfinite.
    return end != stored.c_str() && std::isfinite(value) ? value : 0.0;
}

void MMapListViewController::lastRequestMapListTime(double value) {
    vr::PrefStore::instance().setString(LastRequestMapListTimeKey, TextForm::Of(std::isfinite(value) ? value : 0.0));
}

std::unique_ptr<MapListPanelData> MMapListViewController::BuildData(int maxLevel) {
    auto data = std::make_unique<MapListPanelData>();
    const Game* game = Game::Instance();
    const GameUser* user = game ? game->user() : nullptr;
    // A negative maxLevel cast to size_t would ask for an enormous reserve, so it is raised to 0;
    // the loop then adds nothing and the list is empty.
    data->itemDatas.reserve(size_t(std::max(maxLevel, 0)));
    for (int level = 1; level <= maxLevel; ++level)
        data->itemDatas.push_back({level, true, user ? user->GetStar(level) : 0});
    return data;
}

void MMapListViewController::SetData(std::unique_ptr<MapListPanelData> data) {
    MapListDisplayController::SetData(std::move(data));
    // New data opens the list to one choice again.
    m_Chosen = false;
    if (m_Panel) ShowData();
}

void MMapListViewController::WillLoadView(LoadEnd onEnd) {
    if (!m_Panel)
        if (MapListPanel* made = InstantiateWith<MapListPanel>(panelPath, &transform())) {
            made->SetViewController(this);
            made->setLayer(PanelCommon::uiCameraLayer);
            m_Panel = vr::Handle<MapListPanel>(made);
        }
    ShowData();
    MapListDisplayController::WillLoadView(std::move(onEnd));
}

// MarkLevel has to follow Init, which replaces the items and leaves each new one unmarked. Without
// a profile no level is marked.
void MMapListViewController::ShowData() {
    MapListPanel* shown = m_Panel.get();
    if (!shown) return;
    shown->Init(m_Data, this, this);
    const Game* game = Game::Instance();
    if (const GameUser* user = game ? game->user() : nullptr) shown->MarkLevel(user->level());
}

void MMapListViewController::WillHideView() {
    MapListDisplayController::WillHideView();
    if (MapListPanel* shown = m_Panel.get()) shown->PlayHideAnim();
}

void MMapListViewController::OnViewDelete() {
    MapListDisplayController::OnViewDelete();
    if (MapListPanel* shown = m_Panel.get()) shown->gameObject()->destroy();
    // With the handle empty, the next WillLoadView builds a new panel.
    m_Panel.reset();
}

void MMapListViewController::onDestroy() {
    m_Data.reset();
    MapListDisplayController::onDestroy();
}

void MMapListViewController::OnSelectItem(MapListItem* item) {
    // The first press wins: m_Chosen stays set until the next SetData, so a quick second press
    // cannot start another load.
    if (!item || m_Chosen) return;
    m_Chosen = true;
    const int level = item->level();
    Game::s_CurLevel(level);
    if (Game* game = Game::Instance()) game->LoadGame(level, true, 0);
}

void MMapListViewController::OnClickGoBack() {
    GameDebug::Log("OnClickGoBack");
    // Back to the HUD below, which stayed when the list opened over it.
    ViewControllerNav* nav = parentNav();
    if (nav && nav->StackCount() > 1 && nav->GetPeek() == this)
        nav->GoBackToPreDC();
    else
        GameDebug::LogError("Level list: no display below to go back to");
}
