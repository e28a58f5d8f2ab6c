#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/meta/ShopItemData.h"

namespace vr {
class Image;
class SceneObject;
class Text;
} // namespace vr

// One goods entry: name, price, optional description, count and limit hint, on a plate
// coloured by its type; the buy button reports the entry.
class ShopItem : public vr::Component {
    VR_COMPONENT(ShopItem, vr::Component)
public:
    using Callback = std::function<void(ShopItem*)>;

    ShopItem() = default;
    ShopItem(const ShopItem& other);
    static void Describe(vr::TypeBuilder<ShopItem>& t);

    vr::Handle<vr::Image> icon;
    vr::Handle<vr::Text> title;
    vr::Handle<vr::Text> descText;
    vr::Handle<vr::Text> numText;
    vr::Handle<vr::Text> priceText;
    vr::Handle<vr::SceneObject> limitTips;
    vr::Handle<vr::SceneObject> diamondIcon;
    vr::Handle<vr::Image> bg;
    // Plates by type (type 1 is the first).
    std::vector<vr::Color> typeBGSprites;

    virtual void Init(const ShopItemData& data, Callback onClickBuy);
    void SetNum(int num);
    void OnClickBuy();
    const std::string& goodsId() const { return m_GoodsId; }

private:
    std::string m_GoodsId;
    Callback m_OnClickBuy;
};
