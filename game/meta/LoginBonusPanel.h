#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/meta/LoginBonusItemData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
}
class LoginBonusItem;

// The daily login bonus: a tile per day, collected days at the end of the row. The owner
// decides the states, hears the collect presses and restates single tiles afterwards.
class LoginBonusPanel : public PanelCommon {
    VR_COMPONENT(LoginBonusPanel, PanelCommon)
public:
    using Callback = std::function<void(LoginBonusItem*)>;

    LoginBonusPanel() = default;
    LoginBonusPanel(const LoginBonusPanel& other);
    static void Describe(vr::TypeBuilder<LoginBonusPanel>& t);

    vr::Handle<vr::SceneObject> itemsParent;
    vr::Handle<LoginBonusItem> itemPref;

    // Replaces the tiles of any earlier Init.
    void Init(const std::vector<LoginBonusItemData>& bonusItem, Callback onClickGet);
    void Refresh(int day, int status);
    void OnClickGet(LoginBonusItem* item);
    void OnClickItemInfo(LoginBonusItem*) {}
    // Closes the panel's display (the close button).
    void GoBackToView() override;
    const std::vector<vr::Handle<LoginBonusItem>>& items() const { return m_List; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::vector<vr::Handle<LoginBonusItem>> m_List;
    Callback m_OnClickGet;
};
