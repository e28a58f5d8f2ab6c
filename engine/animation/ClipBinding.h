#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {

class SceneObject;
class MeshRenderer;

// The properties a set of clips drives below one root object, as numbered value slots. Every
// bound slot is set each time the pose is applied (a transform only when its value changes);
// a slot no playing clip animates gets the value it had when bound (its rest value).
class ClipBinding {
public:
    void bind(SceneObject& root, const std::vector<const AnimationClip*>& clips);
    bool bound() const { return bound_; }
    void clear();

    // Slot of each curve of `clip` (-1 where the target is missing); empty for unknown clips.
    const std::vector<int>& slotsOf(const AnimationClip* clip) const;
    size_t slotCount() const { return rest_.size(); }
    const std::vector<float>& restValues() const { return rest_; }

    // Writes slot values to the targets; targets destroyed meanwhile are skipped.
    void apply(const std::vector<float>& values) const;

private:
    struct MaterialSlot {
        std::string property;
        int value[4] = {-1, -1, -1, -1}; // float property uses [0]; a colour uses r, g, b, a
        bool colour = false;
    };
    struct Target {
        Handle<SceneObject> object;
        Handle<MeshRenderer> renderer;
        int position[3] = {-1, -1, -1};
        int rotation[3] = {-1, -1, -1};
        int scale[3] = {-1, -1, -1};
        int active = -1;
        Vector3 restEuler{0.f};
        std::vector<MaterialSlot> materials;
    };

    int slotFor(SceneObject& root, const ClipCurve& curve);
    int targetFor(SceneObject& root, const std::string& path);
    float restValue(const Target& target, const ClipCurve& curve) const;

    std::vector<Target> targets_;
    std::unordered_map<std::string, int> targetByPath_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipSlots_;
    std::vector<float> rest_;
    bool bound_ = false;
};

} // namespace vr
