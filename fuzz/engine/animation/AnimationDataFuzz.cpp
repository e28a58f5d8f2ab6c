// Animation clips (.anim) and controllers (.controller, also the override form) are data files:
// any text must be refused with a logged error or play on a small figure for a run of frames,
// its parameters driven by the input's bytes, without crashing, hanging or leaking.
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

namespace {

using namespace vr;

// The figure the demo clips animate, with materials for the material channels.
constexpr const char* kFigure = R"({"name": "Figure", "children": [
  {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "Cube"}}], "children": [
    {"name": "Head", "children": [
      {"name": "Face", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "Sphere"}}]}]},
    {"name": "ArmL"}, {"name": "ArmR"}]},
  {"name": "LegL"}, {"name": "LegR"}]})";

constexpr int kFrames = 24;

// The text as a controller, else as a clip played by a one-state controller.
std::shared_ptr<AnimatorController> controllerFrom(const std::string& text) {
    if (auto controller = AnimatorController::fromText(text, "Fuzz.controller")) return controller;
    auto clip = AnimationClip::fromText(text, "Fuzz.anim");
    if (!clip) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState state;
    state.name = "Clip";
    state.hash = animatorHash(state.name);
    state.clip = std::move(clip);
    controller->layers.push_back({.name = "Base", .states = {std::move(state)}});
    return controller;
}

// Sets every parameter from the input's bytes, a different stretch of them each frame.
void setParameters(Animator& animator, const AnimatorController& controller, const uint8_t* data, size_t size,
                   int frame) {
    for (size_t i = 0; i < controller.parameters.size(); ++i) {
        const uint8_t b = data[(size_t(frame) * 7 + i) % size];
        const auto& p = controller.parameters[i];
        switch (p.type) {
        case AnimatorParameterType::Float: animator.setFloat(p.name, (int(b) - 128) / 16.f); break;
        case AnimatorParameterType::Int: animator.setInteger(p.name, b % 5 - 1); break;
        case AnimatorParameterType::Bool: animator.setBool(p.name, b & 1); break;
        case AnimatorParameterType::Trigger:
            if (b & 1) animator.setTrigger(p.name);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Engine engine;
    auto controller = controllerFrom(std::string(reinterpret_cast<const char*>(data), size));
    if (!controller) return 0;
    static const auto figure = Template::fromJson(kFigure, "Figure.prefab");
    auto* animator = figure->instantiate()->addComponent<Animator>();
    animator->setController(controller);
    static constexpr float kSpeeds[] = {1.f, 3.f, -1.f, 0.25f};
    animator->setSpeed(kSpeeds[data[0] % 4]);
    for (int frame = 0; frame < kFrames; ++frame) {
        setParameters(*animator, *controller, data, size, frame);
        engine.frame();
    }
    return 0;
}
