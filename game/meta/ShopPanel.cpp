/*
 * Sorts the goods into lists by type and shows one list at a time. Init fills typesItems, a tab
 * pick selects a list through OnShowTypeGoods, and InitItemsList rebuilds the entries from the
 * template. Refresh replaces the stored list of the open tab and rebuilds it. A buy press travels
 * from the entry to OnClickBuy and on to the owner's callback as a goods id.
 */
#include "game/meta/ShopPanel.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ListTogglesGroup.h"
#include "game/meta/ShopItem.h"
#include "game/nav/ViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/util/EngineFunctions.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(ShopPanel);

ShopPanel::ShopPanel(const ShopPanel& other)
    : PanelCommon(other), listTogglesGroup(other.listTogglesGroup), noContentTips(other.noContentTips),
      itemsParent(other.itemsParent), itemPref(other.itemPref) {}

void ShopPanel::Describe(vr::TypeBuilder<ShopPanel>& t) {
    t.field("listTogglesGroup", &ShopPanel::listTogglesGroup)
        .field("noContentTips", &ShopPanel::noContentTips)
        .field("itemsParent", &ShopPanel::itemsParent)
        .field("itemPref", &ShopPanel::itemPref)
        .method("GoBackToView", &ShopPanel::GoBackToView);
}

void ShopPanel::awake() {
    PanelCommon::awake();
    // The template is hidden so that it does not appear as an entry of its own; copies are
    // switched on one by one in InitItemsList.
    if (ShopItem* pref = itemPref.get()) pref->gameObject()->setActive(false);
}

void ShopPanel::onDestroy() {
    // Releases whatever the owner's callback captured, and makes OnClickBuy do nothing from here
    // on.
    m_OnClickBuy = nullptr;
    PanelCommon::onDestroy();
}

void ShopPanel::Init(const std::vector<ShopItemData>& itemsData, int defaultShowType, BuyCallback onClickBuy) {
    m_OnClickBuy = std::move(onClickBuy);
    m_CurType = defaultShowType;
    typesItems.clear();
    for (const ShopItemData& goods : itemsData)
        typesItems[goods.type].push_back(goods);
    // Without goods of the default type, Init stops before the tabs and the list are touched,
    // though the callback, the current type and the grouped goods are already the new ones.
    if (!typesItems.contains(defaultShowType)) {
        GameDebug::LogError(StringFormat::Format("cannot find type:{0}", defaultShowType));
        return;
    }
    GameDebug::LogShowy(StringFormat::Format("defaultShowType:{0}", defaultShowType));
    const vr::Handle<ShopPanel> self(this);
    auto select = [self](int type) {
        if (ShopPanel* panel = self.get()) panel->OnShowTypeGoods(type);
    };
    // With tabs, the group receives the callback that switches lists; without them, the default
    // type is listed directly.
    if (ListTogglesGroup* tabs = listTogglesGroup.get())
        tabs->Init(select, defaultShowType);
    else
        OnShowTypeGoods(defaultShowType);
}

void ShopPanel::OnShowTypeGoods(int type) {
    // Recorded even when the type has no goods, because Refresh compares against the tab the
    // player is on.
    m_CurType = type;
    if (const auto it = typesItems.find(type); it != typesItems.end()) {
        InitItemsList(it->second);
        return;
    }
    ClearItems();
    if (vr::SceneObject* tips = noContentTips.get()) tips->setActive(true);
}

void ShopPanel::ClearItems() {
    // At once, so a rebuilt tab never shows the old entries for a frame.
    for (const auto& handle : m_ShopItems)
        if (ShopItem* item = handle.get()) item->gameObject()->destroyNow();
    m_ShopItems.clear();
}

void ShopPanel::InitItemsList(const std::vector<ShopItemData>& itemsData) {
    GameDebug::Log(StringFormat::Format("ShopPanel InitItemsList :{0}", itemsData.size()));
    ClearItems();
    if (itemPref && itemsParent) {
        const vr::Handle<ShopPanel> self(this);
        for (const ShopItemData& goods : itemsData) {
            vr::SceneObject* copy = itemPref->gameObject()->instantiate(&itemsParent->transform());
            copy->setActive(true);
            auto* item = copy->getComponent<ShopItem>();
            // The entry keeps this callback, so it holds the panel by handle and a press after the
            // panel is gone has no effect.
            item->Init(goods, [self](ShopItem* chosen) {
                if (ShopPanel* panel = self.get()) panel->OnClickBuy(chosen);
            });
            m_ShopItems.emplace_back(item);
        }
    }
    // Decided by the entries really made, so the hint also shows when the template or the parent
    // is missing.
    if (vr::SceneObject* tips = noContentTips.get()) tips->setActive(m_ShopItems.empty());
}

void ShopPanel::Refresh(int type, const std::vector<ShopItemData>& itemsData) {
    // Only the open tab is refreshed. With tab 1 open, a call for type 2 returns at once and the
    // stored goods of type 2 stay as they were.
    if (type != m_CurType) {
        GameDebug::Log(StringFormat::Format("Refresh type{0}  m_CurType:{1}  不需刷新", type, m_CurType));
        return;
    }
    const auto it = typesItems.find(type);
    if (it == typesItems.end()) return;
    it->second.clear();
    for (const ShopItemData& goods : itemsData)
        if (goods.type == type) it->second.push_back(goods);
    InitItemsList(it->second);
}

void ShopPanel::OnClickBuy(ShopItem* shopItem) {
    if (shopItem && m_OnClickBuy) m_OnClickBuy(shopItem->goodsId());
}

void ShopPanel::GoBackToView() {
    ViewController* display = Controller();
    if (ViewControllerNav* nav = display ? display->parentNav() : nullptr) nav->GoBackToPreDC();
}
