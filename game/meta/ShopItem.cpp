/*
 * Fills one shop entry from a ShopItemData and reports its buy press. Init stores the goods id and
 * the callback along with the visible values; OnClickBuy later hands the entry itself to that
 * callback, which can read goodsId() from it. Absent widgets are skipped, so a layout may leave
 * some out.
 */
#include "game/meta/ShopItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(ShopItem);

// The goods id and the buy callback are not copied. An entry made from a template therefore does
// nothing on a buy press until its own Init has run.
ShopItem::ShopItem(const ShopItem& other)
    : vr::Component(other), icon(other.icon), title(other.title), descText(other.descText), numText(other.numText),
      priceText(other.priceText), limitTips(other.limitTips), diamondIcon(other.diamondIcon), bg(other.bg),
      typeBGSprites(other.typeBGSprites) {}

void ShopItem::Describe(vr::TypeBuilder<ShopItem>& t) {
    t.field("icon", &ShopItem::icon)
        .field("title", &ShopItem::title)
        .field("descText", &ShopItem::descText)
        .field("numText", &ShopItem::numText)
        .field("priceText", &ShopItem::priceText)
        .field("limitTips", &ShopItem::limitTips)
        .field("diamondIcon", &ShopItem::diamondIcon)
        .field("bg", &ShopItem::bg)
        .field("typeBGSprites", &ShopItem::typeBGSprites)
        .method("OnClickBuy", &ShopItem::OnClickBuy);
}

void ShopItem::Init(const ShopItemData& data, Callback onClickBuy) {
    m_OnClickBuy = std::move(onClickBuy);
    m_GoodsId = data.goodsId;
    if (vr::Text* text = title.get()) text->setText(data.name);
    if (vr::Text* text = priceText.get()) text->setText(data.priceStr);
    if (vr::SceneObject* go = diamondIcon.get()) go->setActive(data.showDiamond);
    if (vr::Text* text = descText.get()) {
        text->setText(data.desc);
        text->gameObject()->setActive(data.showDesc);
    }
    if (vr::SceneObject* go = limitTips.get()) go->setActive(data.showLimitTips);
    if (vr::Text* text = numText.get()) {
        // The count is shown or hidden through its parent, so whatever shares that group goes with
        // it. The number is still written while hidden.
        if (vr::Transform* group = text->transform().parent()) group->gameObject()->setActive(data.showNum);
        SetNum(data.num);
    }
    // Types count from 1 and the list from 0: with three colours, type 3 takes index 2, while
    // types 0 and 4 leave the plate as it was. The test for at least 1 comes first because a
    // negative type would turn into a huge size_t.
    if (vr::Image* plate = bg.get(); plate && data.type >= 1 && size_t(data.type) <= typeBGSprites.size())
        plate->setColor(typeBGSprites[size_t(data.type - 1)]);
}

void ShopItem::SetNum(int num) {
    if (vr::Text* text = numText.get()) text->setText(std::to_string(num));
}

void ShopItem::OnClickBuy() {
    if (m_OnClickBuy) m_OnClickBuy(this);
}
