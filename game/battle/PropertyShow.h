#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace vr
class AddNumFX;

// A value bar: the number, " / max", a fill whose sprite says how full it is, and a short
// change label whenever the value moves.
class PropertyShow : public vr::Component {
    VR_COMPONENT(PropertyShow, vr::Component)
public:
    static constexpr float fxLifeTime = 2.f;

    PropertyShow() = default;
    PropertyShow(const PropertyShow& other);
    static void Describe(vr::TypeBuilder<PropertyShow>& t);

    vr::Handle<vr::Text> numText;
    vr::Handle<vr::Text> maxText;
    vr::Handle<vr::Image> fillImage;
    std::shared_ptr<vr::Sprite> greenSprite, yellowSprite, redSprite;
    // Shares of the maximum from which the fill is green, else yellow, else red.
    float m_GreenPercent = 0.6f;
    float m_YellowPercent = 0.3f;
    vr::Handle<AddNumFX> addNumFXPref;

    virtual void SetValue(int value, int maxValue);
    int value() const { return m_Value; }
    int maxValue() const { return m_Max; }
    // The fill's share of the maximum (0 for no maximum).
    float Percent() const;
    const std::shared_ptr<vr::Sprite>& FillSprite() const;

protected:
    virtual void ShowMax();

    int m_Value = 0;
    int m_Max = 0;
    bool m_HasValue = false;
};
