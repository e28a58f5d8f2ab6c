#include "engine/render/StaticBatching.h"

#include <map>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace vr {
namespace {

using GroupKey = std::tuple<const Material*, int, bool, bool>;

GroupKey keyOf(const MeshRenderer& r) {
    return {r.activeMaterial(), r.gameObject()->layer(), r.castShadows, r.receiveShadows};
}

bool mergeable(const MeshRenderer& r) {
    return r.enabled() && r.mesh() && !r.mesh()->indices.empty() && r.activeMaterial();
}

} // namespace

std::vector<MeshRenderer*> StaticBatching::combine(SceneObject& root) {
    // Ordered by first appearance so the result does not depend on pointer values.
    std::map<GroupKey, size_t> index;
    std::vector<std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (!mergeable(*r)) continue;
        auto [it, added] = index.try_emplace(keyOf(*r), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(r);
    }
    std::vector<MeshRenderer*> made;
    const Matrix4 toRoot = root.transform().worldToLocalMatrix();
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        for (MeshRenderer* r : group) {
            mesh->append(*r->mesh(), toRoot * r->transform().localToWorldMatrix());
            r->setEnabled(false);
        }
        const MeshRenderer& first = *group.front();
        auto* object = SceneObject::create("Combined mesh", &root.transform());
        object->setLayer(first.gameObject()->layer());
        auto* combined = object->addComponent<MeshRenderer>();
        combined->setMesh(std::move(mesh));
        combined->setSharedMaterial(first.sharedMaterial());
        combined->castShadows = first.castShadows;
        combined->receiveShadows = first.receiveShadows;
        made.push_back(combined);
    }
    return made;
}

} // namespace vr
