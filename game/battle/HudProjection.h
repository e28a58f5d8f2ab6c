#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace vr {
class Camera;
}

// Maps level points onto the HUD canvas plane: through the level camera to the viewport, then
// out of the interface camera onto the plane. Every floating number and label asks each frame,
// so what the two cameras give is read once a frame (again at once if either camera moved).
// The interface camera's side is linear in the viewport point, so three points of it hold it.
class HudProjection {
public:
    vr::Vector3 Map(const vr::Camera& level, const vr::Camera& ui, float planeZ, vr::Vector3 world);

private:
    bool Fresh(const vr::Camera& level, const vr::Camera& ui, float planeZ) const;
    void Read(const vr::Camera& level, const vr::Camera& ui, float planeZ);

    const vr::Camera* m_Level = nullptr;
    const vr::Camera* m_Ui = nullptr;
    float m_PlaneZ = 0;
    long long m_Frame = -1;
    uint64_t m_Stamp = 0;
    vr::Matrix4 m_ToClip{1.f};
    vr::Vector3 m_Origin{0.f}, m_Right{0.f}, m_Up{0.f};
};
