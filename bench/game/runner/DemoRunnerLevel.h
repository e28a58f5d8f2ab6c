#pragma once
#include <functional>

class MBattleController;
namespace vr {
class SceneObject;
class Transform;
} // namespace vr

// Demo/RunnerLevel under a "BattleController" object, initialised as level 6 and not yet
// started; `furnish` may add to its logic items first. Null when the template is missing.
// The caller destroys `root`.
MBattleController* OpenDemoRunnerLevel(vr::SceneObject*& root,
                                       const std::function<void(vr::Transform*)>& furnish = {});
