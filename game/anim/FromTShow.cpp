/*
 * Lays a model between two points, and can be called again to move it, since the test cube is made
 * only while model is unset.
 */
#include "game/anim/FromTShow.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

VR_REGISTER_COMPONENT(FromTShow);

void FromTShow::Describe(vr::TypeBuilder<FromTShow>& t) {
    t.field("model", &FromTShow::model).field("testMode", &FromTShow::testMode);
}

void FromTShow::Init(vr::Vector3 from, vr::Vector3 to, float thickness) {
    if (!model && testMode) {
        vr::SceneObject* cube = vr::SceneObject::create("Cube", &transform());
        cube->addComponent<vr::MeshRenderer>()->setMesh(vr::Primitives::box());
        model = &cube->transform();
    }
    transform().setPosition((from + to) * 0.5f);
    if (!model) return;
    const vr::Vector3 span = to - from;
    const float length = glm::length(span);
    // Equal points give no direction to normalise, so the model keeps its earlier rotation.
    if (length > 0) model->setRotation(vr::math::lookRotation(span / length));
    // The distance becomes the local z scale, so it matches the span only for a model one unit
    // long.
    model->setLocalScale({thickness, thickness, length});
}
