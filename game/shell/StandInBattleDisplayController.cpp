/*
 * Shows a panel with level, map and coins and turns its two buttons into level changes on the
 * Game. DidLoadView builds the panel once and refills its texts at each load; OnLoadedViewEnd
 * swaps the loading animation and, under autoplay, schedules PressNext. Hiding cancels that
 * schedule but keeps the panel, which OnViewDelete destroys. A missing child leaves its own text
 * out while the others are still filled.
 */
#include "game/shell/StandInBattleDisplayController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleData.h"
#include "game/nav/ViewControllerLoadAnimation.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/ResourceManager.h"
#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(StandInBattleDisplayController);

namespace {
constexpr const char* kLevelText = "Panel/Level";
constexpr const char* kMapText = "Panel/Map";
constexpr const char* kCoinText = "Panel/Coins/Amount";
constexpr const char* kNextButton = "Panel/Next";
constexpr const char* kReplayButton = "Panel/Replay";
} // namespace

void StandInBattleDisplayController::Describe(vr::TypeBuilder<StandInBattleDisplayController>& t) {
    // PressNext is registered too because OnLoadedViewEnd invokes it by name.
    t.method("OnNextClick", &StandInBattleDisplayController::OnNextClick)
        .method("OnReplayClick", &StandInBattleDisplayController::OnReplayClick)
        .method("PressNext", &StandInBattleDisplayController::PressNext);
}

void StandInBattleDisplayController::DidLoadView() {
    ViewController::DidLoadView();
    // Without a template m_Panel stays null: ShowData then changes nothing and the next load tries
    // to build again.
    if (!m_Panel) BuildPanel();
    ShowData();
}

void StandInBattleDisplayController::BuildPanel() {
    auto prefab = ResourceManager::LoadPrefab(panelPath);
    if (!prefab) {
        ReportMissingTemplate(panelPath, "panel");
        return;
    }
    m_Panel = prefab->instantiate(&transform());
    const vr::Handle<StandInBattleDisplayController> self(this);
    // The listener captures by value because a click comes long after the arguments of this lambda
    // are gone. Its handle turns the click into nothing when the display no longer exists.
    auto bind = [&](const char* path, const char* label, void (StandInBattleDisplayController::*click)()) {
        vr::SceneObject* button = m_Panel->findChild(path);
        if (auto* b = button ? button->getComponent<vr::Button>() : nullptr)
            b->onClick.addListener([self, click] {
                if (auto* display = self.get()) (display->*click)();
            });
        else
            GameDebug::LogError(std::string("Stand-in panel: no button at \"") + path + "\"");
        SetText((std::string(path) + "/Label").c_str(), Localization::instance().GetValue(label));
    };
    bind(kNextButton, "result_next", &StandInBattleDisplayController::OnNextClick);
    bind(kReplayButton, "result_replay", &StandInBattleDisplayController::OnReplayClick);
}

void StandInBattleDisplayController::ShowData() {
    // A display without data shows level 0 and map 0; without a game or profile the coins read 0.
    const int level = m_Data ? m_Data->level : 0;
    const int mapId = m_Data ? m_Data->mapId : 0;
    // The localized text is itself the format string, so a translation without a placeholder would
    // not show the level.
    SetText(kLevelText, StringFormat::Format(Localization::instance().GetValue("hud_level"), level));
    SetText(kMapText, StringFormat::Format("Map {0}", mapId));
    const Game* game = Game::Instance();
    const GameUser* profile = game ? game->user() : nullptr;
    SetText(kCoinText, StringFormat::Format("{0}", profile ? profile->coin() : 0.0));
}

void StandInBattleDisplayController::SetText(const char* path, const std::string& text) const {
    // Does nothing when the panel, the child or its Text is missing, so callers need no checks of
    // their own.
    vr::SceneObject* found = m_Panel ? m_Panel->findChild(path) : nullptr;
    if (auto* label = found ? found->getComponent<vr::Text>() : nullptr) label->setText(text);
}

void StandInBattleDisplayController::OnLoadedViewEnd() {
    ViewController::OnLoadedViewEnd();
    // The loading bar was for entering the level; later switches inside the game go black.
    if (ViewControllerNav* nav = parentNav())
        if (auto* black = InstantiateWith<ViewControllerLoadAnimation>(ResourceManager::blackSceneLoadingAnimPath))
            nav->ReplaceUIChangeAnimation(black);
    if (LaunchOptions::instance().autoplay) invoke("PressNext", autoNextDelay);
}

void StandInBattleDisplayController::WillHideView() {
    ViewController::WillHideView();
    // A pending PressNext could otherwise fire after the display is left and load one more level.
    cancelInvoke();
}

void StandInBattleDisplayController::OnViewDelete() {
    ViewController::OnViewDelete();
    if (vr::SceneObject* shown = m_Panel.get()) shown->destroy();
    m_Panel.reset();
}

void StandInBattleDisplayController::OnNextClick() {
    if (Game* game = Game::Instance()) game->LoadNextLevelGame();
}

void StandInBattleDisplayController::OnReplayClick() {
    if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void StandInBattleDisplayController::PressNext() {
    // Going through the button runs the same listener as a real click; without a button autoplay
    // still advances by calling OnNextClick.
    vr::SceneObject* button = m_Panel ? m_Panel->findChild(kNextButton) : nullptr;
    if (auto* next = button ? button->getComponent<vr::Button>() : nullptr)
        next->press();
    else
        OnNextClick();
}
