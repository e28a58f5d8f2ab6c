/*
 * Turns a level point into a position on the HUD plane. Map asks Fresh whether the cached camera
 * values still hold, renews them through Read if not, and then needs only a matrix product and a
 * weighted sum for each point.
 */
#include "game/battle/HudProjection.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

bool HudProjection::Fresh(const vr::Camera& level, const vr::Camera& ui, float planeZ) const {
    // The frame number alone would miss a camera moved later in the same frame, hence the
    // transform stamps.
    return m_Level == &level && m_Ui == &ui && m_PlaneZ == planeZ && m_Frame == vr::Time::frameCount() &&
           !level.gameObject()->transform().movedSince(m_Stamp) && !ui.gameObject()->transform().movedSince(m_Stamp);
}

void HudProjection::Read(const vr::Camera& level, const vr::Camera& ui, float planeZ) {
    m_ToClip = level.viewProjectionMatrix();
    // Distance along world z: a plane at 100 and a camera at -10 give 110.
    const float depth = planeZ - ui.gameObject()->transform().position().z;
    m_Origin = ui.viewportToWorldPoint({0, 0, depth});
    m_Right = ui.viewportToWorldPoint({1, 0, depth}) - m_Origin;
    m_Up = ui.viewportToWorldPoint({0, 1, depth}) - m_Origin;
    m_Level = &level;
    m_Ui = &ui;
    m_PlaneZ = planeZ;
    m_Frame = vr::Time::frameCount();
    m_Stamp = vr::Transform::changeStamp();
}

vr::Vector3 HudProjection::Map(const vr::Camera& level, const vr::Camera& ui, float planeZ, vr::Vector3 world) {
    if (!Fresh(level, ui, planeZ)) Read(level, ui, planeZ);
    // As the camera's own viewport point: a point at the eye keeps a tiny w, never a division by 0.
    const vr::Vector4 clip = m_ToClip * vr::Vector4(world, 1.f);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip space runs from -1 to 1, the viewport from 0 to 1: an x / w of 0.5 becomes 0.75.
    const float x = (clip.x / w + 1.f) * 0.5f, y = (clip.y / w + 1.f) * 0.5f;
    vr::Vector3 onHud = m_Origin + m_Right * x + m_Up * y;
    // Set outright, so rounding in the sum cannot move the point off the plane.
    onHud.z = planeZ;
    return onHud;
}
