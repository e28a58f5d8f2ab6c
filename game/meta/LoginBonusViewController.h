#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/meta/LoginBonusPanel.h"
#include "game/nav/ViewController.h"

class LoginBonusItem;

// The display of the daily login bonus: the round's tiles, today's ready to collect.
class LoginBonusViewController : public ViewController {
    VR_COMPONENT(LoginBonusViewController, ViewController)
public:
    LoginBonusViewController() = default;
    LoginBonusViewController(const LoginBonusViewController& other)
        : ViewController(other), uiPrefabPath(other.uiPrefabPath) {}
    static void Describe(vr::TypeBuilder<LoginBonusViewController>& t);

    std::string uiPrefabPath = "Scene/Home/UI/LoginBonusPanel/LoginBonusPanel";

    LoginBonusPanel* panel() const { return m_Panel.get(); }
    // A press on a tile: today's pays (once), the others do nothing.
    void OnClickGet(LoginBonusItem* tile);

    void WillLoadView(LoadEnd onEnd) override;
    void OnViewDelete() override;

private:
    void ShowReward(int coins, bool taken);

    vr::Handle<LoginBonusPanel> m_Panel;
};
