/*
 * Bakes the child meshes into one new mesh at awake, in this object's local space, and hands it to
 * the object's own renderer.
 */
#include "game/runner/CombineMesh.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(CombineMesh);

void CombineMesh::Describe(vr::TypeBuilder<CombineMesh>& t) { t.field("mat", &CombineMesh::mat); }

void CombineMesh::awake() {
    // A component that is disabled at awake leaves the children as they are.
    if (enabled()) Combine();
}

void CombineMesh::Combine() {
    // The own renderer is settled first so that the loop below can leave it out of the parts.
    auto* own = gameObject()->getComponent<vr::MeshRenderer>();
    if (!own) own = gameObject()->addComponent<vr::MeshRenderer>();
    m_Mesh = std::make_shared<vr::Mesh>();
    std::vector<vr::MeshRenderer*> parts;
    for (vr::MeshRenderer* r : gameObject()->getComponentsInChildren<vr::MeshRenderer>())
        if (r != own && r->mesh()) parts.push_back(r);
    vr::Log::info(StringFormat::Format("mesh count:{0}", parts.size()));
    const vr::Matrix4 toLocal = transform().worldToLocalMatrix();
    for (vr::MeshRenderer* r : parts) {
        vr::Log::info("AddMesh:" + r->gameObject()->name());
        // Child vertices go to world space, then into this object's space, so each part keeps its
        // place.
        m_Mesh->append(*r->mesh(), toLocal * r->transform().localToWorldMatrix());
        r->gameObject()->setActive(false);
    }
    m_Mesh->changed();
    own->setMesh(m_Mesh);
    if (mat) own->setSharedMaterial(mat);
}
