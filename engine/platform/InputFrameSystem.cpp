#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace vr {
namespace {

// Closes each frame's input, windowed or headless alike: the edges and events gathered before a
// frame are seen by that frame only.
class InputFrameSystem : public EngineSystem {
public:
    void onEndFrame() override { Input::instance().beginFrame(); }
};

constexpr int kInputFrameOrder = 1000; // after every system that reads input
const bool registered =
    SystemRegistry::add(kInputFrameOrder, [](Engine&) { return std::make_unique<InputFrameSystem>(); });

} // namespace
} // namespace vr
