#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace vr {
class Text;
}

// A short change label: "+3" in green or "-3" in red, faded in, held, faded out.
class AddNumFX : public vr::Component {
    VR_COMPONENT(AddNumFX, vr::Component)
public:
    static constexpr float fadeTime = 0.2f;
    static constexpr const char* sound = "sound_yes_f";

    AddNumFX() = default;
    AddNumFX(const AddNumFX& other)
        : vr::Component(other), numText(other.numText), addColor(other.addColor), reduceColor(other.reduceColor) {}
    static void Describe(vr::TypeBuilder<AddNumFX>& t);

    // The text on this object when unset.
    vr::Handle<vr::Text> numText;
    vr::Color addColor{0.239f, 0.863f, 0.518f, 1};    // #3DDC84
    vr::Color reduceColor{1.f, 0.353f, 0.373f, 1};    // #FF5A5F

    static std::string Label(int num);
    void Show(int num, float showTime);

private:
    vr::Routine Play(float showTime);
};
