/*
 * Init has to come first, as it supplies the goods, the opening tab and the buy callback that the
 * other calls work on. After that the owner sends changed goods through Refresh, and the tabs
 * drive OnShowTypeGoods.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/meta/ShopItemData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
class Text;
} // namespace vr
class ListTogglesGroup;
class ShopItem;

// The shop: goods in tabs by type; a buy press reports the goods id to the owner.
class ShopPanel : public PanelCommon {
    VR_COMPONENT(ShopPanel, PanelCommon)
public:
    using BuyCallback = std::function<void(const std::string&)>;

    ShopPanel() = default;
    ShopPanel(const ShopPanel& other);
    static void Describe(vr::TypeBuilder<ShopPanel>& t);

    vr::Handle<ListTogglesGroup> listTogglesGroup;
    vr::Handle<vr::SceneObject> noContentTips;
    vr::Handle<vr::SceneObject> itemsParent;
    vr::Handle<ShopItem> itemPref;

    void Init(const std::vector<ShopItemData>& itemsData, int defaultShowType, BuyCallback onClickBuy);
    void Refresh(int type, const std::vector<ShopItemData>& itemsData);
    void OnShowTypeGoods(int type);
    void InitItemsList(const std::vector<ShopItemData>& itemsData);
    void OnClickBuy(ShopItem* shopItem);
    void GoBackToView() override;

    int curType() const { return m_CurType; }
    const std::vector<vr::Handle<ShopItem>>& shopItems() const { return m_ShopItems; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void ClearItems();

    // The entries on screen for the current type, rebuilt as a whole on each list change.
    std::vector<vr::Handle<ShopItem>> m_ShopItems;
    // Goods by type in the order they were given; a type without an entry here shows the
    // no-content hint.
    std::map<int, std::vector<ShopItemData>> typesItems;
    int m_CurType = 0;
    BuyCallback m_OnClickBuy;
};
