/*
 * Reads the live children of an object as ordered points and can swap those children for bare
 * placeholders.
 */
#include "game/anim/TransformPoints.h"

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(TransformPoints);

std::vector<vr::Transform*> TransformPoints::patrolPointsTrans() const {
    std::vector<vr::Transform*> out;
    for (const auto& c : gameObject()->children())
        if (!c->destroyed()) out.push_back(&c->transform());
    return out;
}

std::vector<vr::Vector3> TransformPoints::points() const {
    std::vector<vr::Vector3> out;
    for (vr::Transform* t : patrolPointsTrans()) out.push_back(t->position());
    return out;
}

void TransformPoints::ClearChildsComponents() {
    const auto old = patrolPointsTrans();
    // Walks the list taken beforehand, because creating and destroying children changes the child
    // list itself. Each pose is copied before its source is destroyed.
    for (size_t i = 0; i < old.size(); ++i) {
        vr::Transform* src = old[i];
        vr::SceneObject* point = vr::SceneObject::create("P" + std::to_string(i + 1), &transform());
        point->transform().copyLocalPose(*src);
        src->gameObject()->destroyNow();
    }
}
