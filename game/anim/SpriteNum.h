#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class Sprite;
class Text;
} // namespace vr

// A two-digit number, as a text or as two digit sprites (tens and units) on images.
class SpriteNum : public vr::Component {
    VR_COMPONENT(SpriteNum, vr::Component)
public:
    static void Describe(vr::TypeBuilder<SpriteNum>& t);

    vr::Handle<vr::Text> numText;
    std::vector<std::shared_ptr<vr::Sprite>> numsSprite; // digits 0..9
    vr::Handle<vr::Image> decadeImage, unitImage;

    int num() const { return m_Num; }
    void num(int value) { ShowValue(value); }
    void ShowValue(int num);

private:
    int m_Num = 0;
};
