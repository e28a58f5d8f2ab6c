#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/meta/ShopPanel.h"
#include "game/meta/ShopItemData.h"
#include "game/nav/ViewController.h"

class MGameUser;
class RolePerformanceUI;

// The shop display opened from the home HUD: the runner's skins for coins, the one worn
// shown on the character beside the list. A press on a skin buys it (one profile write:
// coins and skin together) or, once owned, wears it.
class MShopViewController : public ViewController {
    VR_COMPONENT(MShopViewController, ViewController)
public:
    static constexpr int skinsType = 1;
    // The character shown: the runner (role 1) in its healthy model (skin entry 2).
    static constexpr int previewRole = 1;
    static constexpr int previewModel = 2;
    // Where the character's little set stands: far below the level, out of its camera's view.
    static constexpr vr::Vector3 previewPlace{0.f, -200.f, 0.f};

    MShopViewController() = default;
    MShopViewController(const MShopViewController& other) : ViewController(other), uiPrefabPath(other.uiPrefabPath) {}
    static void Describe(vr::TypeBuilder<MShopViewController>& t);

    std::string uiPrefabPath = "Scene/Home/UI/ShopPanel/ShopPanel";

    ShopPanel* panel() const { return m_Panel.get(); }
    // The goods as the profile stands: price to buy, or wear / worn for owned skins.
    static std::vector<ShopItemData> Goods(const MGameUser* user);
    // Buys or wears the skin `goodsId` names; false when nothing changed.
    bool Choose(const std::string& goodsId);

    void WillLoadView(LoadEnd onEnd) override;
    void OnViewDelete() override;

private:
    void Show();
    void ShowPreview(int skinId);
    RolePerformanceUI* preview() const;

    vr::Handle<ShopPanel> m_Panel;
};
