#pragma once
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Sprite.h"

// One image of the launch sequence and how long it stays before it fades out.
struct LaunchImage {
    std::shared_ptr<vr::Sprite> sprite;
    float showTime = 1.f;

    static void Describe(vr::RecordBuilder<LaunchImage>& b) {
        b.field("sprite", &LaunchImage::sprite).field("showTime", &LaunchImage::showTime);
    }
};
