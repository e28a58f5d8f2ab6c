#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace vr {
namespace {

// Pieces merge when the draw list would have batched their materials (colour aside, which
// goes into the vertices) and they sit on one layer with the same shadow flags.
bool sameGroup(const MeshRenderer& a, const MeshRenderer& b) {
    return a.activeMaterial()->batchesWith(*b.activeMaterial()) && a.gameObject()->layer() == b.gameObject()->layer() &&
           a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows;
}

// Subclasses place their mesh themselves (sprites, billboards); transparent pieces must keep
// their back-to-front order.
bool mergeable(const MeshRenderer& r) {
    return typeid(r) == typeid(MeshRenderer) && r.enabled() && r.mesh() && !r.mesh()->indices.empty() &&
           r.activeMaterial() && !r.activeMaterial()->transparent();
}

} // namespace

std::vector<MeshRenderer*> StaticBatching::combine(SceneObject& root) {
    // In order of first appearance, so the result does not depend on pointer values.
    std::vector<std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (!mergeable(*r)) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return sameGroup(*g.front(), *r); });
        if (group == groups.end()) groups.push_back({r});
        else group->push_back(r);
    }
    std::vector<MeshRenderer*> made;
    const Matrix4 toRoot = root.transform().worldToLocalMatrix();
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        for (MeshRenderer* r : group) {
            mesh->append(*r->mesh(), toRoot * r->transform().localToWorldMatrix(), r->activeMaterial()->color());
            r->setEnabled(false);
        }
        const MeshRenderer& first = *group.front();
        auto* object = SceneObject::create("Combined mesh", &root.transform());
        object->setLayer(first.gameObject()->layer());
        auto* combined = object->addComponent<MeshRenderer>();
        combined->setMesh(std::move(mesh));
        auto material = first.activeMaterial()->clone();
        material->setColor(Color{}); // the pieces' colours are in the vertices
        combined->setSharedMaterial(std::move(material));
        combined->castShadows = first.castShadows;
        combined->receiveShadows = first.receiveShadows;
        made.push_back(combined);
    }
    return made;
}

} // namespace vr
