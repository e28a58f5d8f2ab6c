/*
 * Satisfies the render interface without a GPU: frame, camera and UI calls do nothing and leave
 * the statistics untouched, while readPixels() returns false and leaves the caller's buffer alone.
 */
#pragma once
#include "engine/render/RenderBackend.h"

namespace vr {

// Headless: draws nothing, reads nothing.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool hasGpu() const override { return false; }
    void beginFrame(int, int, Color) override {}
    void drawCamera(const CameraPass&, RenderStats&) override {}
    void drawUi(const std::vector<UiDrawCommand>&, int, int, RenderStats&) override {}
    bool readPixels(int, int, std::vector<uint8_t>&) override { return false; }
    void readBack(RenderTexture&) override {}
};

} // namespace vr
