#pragma once
#include <vector>

namespace vr {

class SceneObject;
class MeshRenderer;

// Static batching for level geometry: the enabled opaque mesh renderers below a root (itself
// included) whose materials batch together (colour aside), on one layer with the same shadow
// flags, become one mesh with their colours in its vertices, drawn by a new child of the root.
// The pieces' renderers are disabled, their objects (colliders, scripts) stay. The merged
// geometry no longer follows the pieces, so only combine what stays put.
class StaticBatching {
public:
    // Returns the new renderers, one per group of two or more pieces.
    static std::vector<MeshRenderer*> combine(SceneObject& root);
};

} // namespace vr
