/*
 * Moves an object at constant speed from point to point round a closed loop. start detaches the
 * points and collects them, and update then heads for the current one, switching to the next when
 * close enough.
 */
#include "game/runner/MovePathObj.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/runner/TrackContact.h"

VR_REGISTER_COMPONENT(MovePathObj);

void MovePathObj::Describe(vr::TypeBuilder<MovePathObj>& t) {
    t.field("pointsParent", &MovePathObj::pointsParent)
        .field("focusDir", &MovePathObj::focusDir)
        .field("moveSpeed", &MovePathObj::moveSpeed);
}

// The points stay put while this object moves: they leave it for its parent.
void MovePathObj::start() {
    moveSpeed = TrackContact::Checked("MovePathObj", "moveSpeed", moveSpeed, 1);
    vr::Transform* parent = pointsParent.get();
    if (!parent) return;
    parent->setParent(transform().parent());
    points.clear();
    for (int i = 0; i < parent->childCount(); ++i)
        points.emplace_back(parent->child(i));
}

vr::Transform* MovePathObj::CurrentPoint() {
    if (points.empty()) return nullptr;
    // Keeps the index valid even if the public list was shortened since the last frame.
    m_Index = std::clamp(m_Index, 0, static_cast<int>(points.size()) - 1);
    return points[m_Index].get();
}

void MovePathObj::update() {
    vr::Transform* point = CurrentPoint();
    if (!point) return;
    const vr::Vector3 pos = transform().position();
    if (glm::distance(pos, point->position()) <= reachDistance) {
        // Wraps round: with four points, index 3 is followed by 0.
        m_Index = (m_Index + 1) % static_cast<int>(points.size());
        if (!(point = CurrentPoint())) return;
    }
    const vr::Vector3 to = point->position() - pos;
    const float dist = glm::length(to);
    // Exactly on the point there is no direction, and the division below would fail.
    if (dist <= 0) return;
    const float step = std::min(moveSpeed * vr::Time::deltaTime(), dist);
    transform().setPosition(pos + to / dist * step);
}
