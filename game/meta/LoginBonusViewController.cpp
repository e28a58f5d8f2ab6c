/*
 * Connects the bonus rules to the panel that shows them. WillLoadView creates the panel if needed
 * and fills it from the profile's current state; a press comes back through OnClickGet, which pays
 * and then updates the tile and the reward line. The panel is kept between loads and dropped in
 * OnViewDelete.
 */
#include "game/meta/LoginBonusViewController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/meta/LoginBonus.h"
#include "game/meta/LoginBonusItem.h"
#include "game/meta/LoginBonusPanel.h"
#include "game/shell/Game.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/MGameUser.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(LoginBonusViewController);

namespace {

// Null when there is no game or its user is of another type; callers must check before use.
MGameUser* Profile() {
    Game* game = Game::Instance();
    return game ? dynamic_cast<MGameUser*>(game->user()) : nullptr;
}

} // namespace

void LoginBonusViewController::Describe(vr::TypeBuilder<LoginBonusViewController>& t) {
    t.field("uiPrefabPath", &LoginBonusViewController::uiPrefabPath);
}

void LoginBonusViewController::WillLoadView(LoadEnd onEnd) {
    if (!m_Panel)
        if (LoginBonusPanel* made = InstantiateWith<LoginBonusPanel>(uiPrefabPath, &transform())) {
            made->SetViewController(this);
            m_Panel = vr::Handle<LoginBonusPanel>(made);
        }
    // Runs on every load, also for a kept panel, so the tiles follow the profile and the date.
    if (LoginBonusPanel* shown = panel(); shown && Profile()) {
        const LoginBonus::State state = LoginBonus::StateOf(*Profile(), LoginBonus::Today());
        const vr::Handle<LoginBonusViewController> self(this);
        shown->Init(state.tiles, [self](LoginBonusItem* tile) {
            if (LoginBonusViewController* display = self.get()) display->OnClickGet(tile);
        });
        ShowReward(state.coins, !state.due);
    }
    ViewController::WillLoadView(std::move(onEnd));
}

void LoginBonusViewController::OnClickGet(LoginBonusItem* tile) {
    MGameUser* user = Profile();
    if (!user || !tile) return;
    const LoginBonus::State state = LoginBonus::StateOf(*user, LoginBonus::Today());
    // The day is compared first, so a press on another tile returns before Collect can pay.
    // Collect then checks for itself that the bonus is due.
    if (tile->day() != state.day || !LoginBonus::Collect(*user, LoginBonus::Today())) return;
    if (LoginBonusPanel* shown = panel()) shown->Refresh(state.day, LoginBonusItemData::Status_Obtained);
    // Uses the amount from the state read before paying, the same one the tile stood for.
    ShowReward(state.coins, true);
}

// Finds the text by its path under the panel, so renaming those nodes leaves the line unwritten
// without an error. For 50 coins the label is followed by "  +50".
void LoginBonusViewController::ShowReward(int coins, bool taken) {
    vr::SceneObject* node = panel() ? panel()->gameObject()->findChild("Card/Reward") : nullptr;
    auto* text = node ? node->getComponent<vr::Text>() : nullptr;
    if (!text) return;
    const auto& loc = Localization::instance();
    text->setText((taken ? loc.GetValue("login_bonus_got") : loc.GetValue("login_bonus_get")) + "  +" + std::to_string(coins));
}

void LoginBonusViewController::OnViewDelete() {
    ViewController::OnViewDelete();
    if (LoginBonusPanel* shown = panel()) shown->gameObject()->destroy();
    // An empty handle makes a later WillLoadView build a new panel.
    m_Panel.reset();
}
