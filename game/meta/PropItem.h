#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Button;
class Image;
class Text;
} // namespace vr

// An owned consumable prop with its badge and count: "use" while any are left, else "buy".
class PropItem : public vr::Component {
    VR_COMPONENT(PropItem, vr::Component)
public:
    using Callback = std::function<void(PropItem*)>;
    static constexpr const char* propIconName = "img_prop_{0}";

    PropItem() = default;
    PropItem(const PropItem& other);
    static void Describe(vr::TypeBuilder<PropItem>& t);

    vr::Handle<vr::Image> icon;
    vr::Handle<vr::Text> title;
    vr::Handle<vr::Text> descText;
    vr::Handle<vr::Text> numText;
    vr::Handle<vr::Button> buyBtn;
    vr::Handle<vr::Button> useBtn;
    vr::Handle<vr::Image> bg;
    std::vector<vr::Color> effectBGSprites; // plates by effect (effect 1 is the first)

    void Init(int propId, const std::string& name, const std::string& desc, int num, int effect, Callback onClickUse,
              Callback onClickBuy);
    void SetNum(int num);
    void OnClickUse();
    void OnClickBuy();
    int propId() const { return m_PropId; }

protected:
    void onDestroy() override;

private:
    int m_PropId = 0;
    Callback m_OnClickBuy, m_OnClickUse;
};
