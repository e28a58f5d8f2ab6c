#pragma once
#include <memory>

#include "game/anim/ListToggleItem.h"

namespace vr {
class Image;
class Sprite;
} // namespace vr

// A tab: a toggle item that shows an on and an off look (background sprite and colour, title
// colour and text, position, size, drawing order).
class ToggleItemTab : public ListToggleItem {
    VR_COMPONENT(ToggleItemTab, ListToggleItem)
public:
    static void Describe(vr::TypeBuilder<ToggleItemTab>& t);

    std::shared_ptr<vr::Sprite> OnSprite, OffSprite;
    vr::Color OnTxtColor{1, 1, 1, 1}, OffTxtColor{1, 1, 1, 1};
    std::string OnTxtContent, OffTxtContent;
    vr::Color OnImgColor{1, 1, 1, 1}, OffImgColor{1, 1, 1, 1};
    vr::Vector2 onPos{0.f}, offPos{0.f};
    vr::Vector2 onSize{0.f}, offSize{0.f};
    bool DisActiveBGAtOff = false;
    vr::Handle<vr::Image> BG;
    bool SetToFrontWhenIsOn = false;

    void Refresh() { OnToggleValueChange(isOn()); }

protected:
    void OnToggleValueChange(bool on) override;
};
