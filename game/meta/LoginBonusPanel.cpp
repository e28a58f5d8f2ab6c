/*
 * Builds the bonus row by cloning a template tile for each entry and routes the tiles' presses to
 * the owner's callback. Init must run before Refresh has anything to find, and it can run again
 * with new data. The list of tiles keeps the order of the entries even where the row on screen is
 * reordered.
 */
#include "game/meta/LoginBonusPanel.h"

#include "engine/core/SceneObject.h"
#include "game/meta/LoginBonusItem.h"
#include "game/nav/ViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/util/EngineFunctions.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(LoginBonusPanel);

LoginBonusPanel::LoginBonusPanel(const LoginBonusPanel& other)
    : PanelCommon(other), itemsParent(other.itemsParent), itemPref(other.itemPref) {}

void LoginBonusPanel::Describe(vr::TypeBuilder<LoginBonusPanel>& t) {
    t.field("itemsParent", &LoginBonusPanel::itemsParent).field("itemPref", &LoginBonusPanel::itemPref);
}

void LoginBonusPanel::awake() {
    PanelCommon::awake();
    // The template itself stays hidden; only its copies are shown.
    if (LoginBonusItem* pref = itemPref.get()) pref->gameObject()->setActive(false);
}

void LoginBonusPanel::onDestroy() {
    m_OnClickGet = nullptr;
    PanelCommon::onDestroy();
}

void LoginBonusPanel::Init(const std::vector<LoginBonusItemData>& bonusItem, Callback onClickGet) {
    m_OnClickGet = std::move(onClickGet);
    // The tiles of an earlier Init go first, or the moves below would reach the wrong ones.
    for (const auto& old : m_List)
        if (LoginBonusItem* item = old.get()) item->gameObject()->destroyNow();
    m_List.clear();
    // Without a template or a parent the panel stays empty, with the earlier tiles already gone.
    if (!itemPref || !itemsParent) return;
    // The tiles' callbacks hold this handle rather than a raw pointer, so a press that arrives
    // after the panel is gone finds null and does nothing.
    const vr::Handle<LoginBonusPanel> self(this);
    for (const LoginBonusItemData& entry : bonusItem) {
        vr::SceneObject* copy = itemPref->gameObject()->instantiate(&itemsParent->transform());
        // The template was switched off in awake, so its copy has to be switched on.
        copy->setActive(true);
        auto* item = copy->getComponent<LoginBonusItem>();
        m_List.emplace_back(item);
        item->Init(
            entry,
            [self](LoginBonusItem* tile) {
                if (LoginBonusPanel* panel = self.get()) panel->OnClickGet(tile);
            },
            [self](LoginBonusItem* tile) {
                if (LoginBonusPanel* panel = self.get()) panel->OnClickItemInfo(tile);
            });
    }
    // Runs after all tiles exist, so that collected ones land behind every other tile and keep
    // their own order: with days 1 and 2 of four collected, the row reads 3, 4, 1, 2.
    for (size_t i = 0; i < bonusItem.size(); ++i)
        if (bonusItem[i].status == LoginBonusItemData::Status_Obtained)
            if (LoginBonusItem* item = m_List[i].get()) item->transform().setAsLastSibling();
}

// Restyles the first tile with this day and leaves its place in the row alone; a day without a
// tile changes nothing.
void LoginBonusPanel::Refresh(int day, int status) {
    for (const auto& handle : m_List)
        if (LoginBonusItem* item = handle.get(); item && item->day() == day) {
            item->Refresh(status);
            return;
        }
}

void LoginBonusPanel::OnClickGet(LoginBonusItem* item) {
    if (!item) {
        GameDebug::LogError("m_OnClickGet item == null");
        return;
    }
    if (m_OnClickGet) m_OnClickGet(item);
}

void LoginBonusPanel::GoBackToView() {
    ViewController* display = Controller();
    if (ViewControllerNav* nav = display ? display->parentNav() : nullptr) nav->GoBackToPreDC();
}
