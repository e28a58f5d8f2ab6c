#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class Sprite;
} // namespace vr

class RewardIcon : public vr::Component {
    VR_COMPONENT(RewardIcon, vr::Component)
public:
    static void Describe(vr::TypeBuilder<RewardIcon>& t);

    vr::Handle<vr::Image> image; // the image on the object when unset

    void SetIcon(std::shared_ptr<vr::Sprite> icon);
};
