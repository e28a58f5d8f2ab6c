/*
 * Drives a circular hole in the mask material through two shader values: _Center, set once per
 * target, and _Slider, its radius. ShowGuide stores the time and hands over to Show; BeginHole
 * opens the hole wide and starts Shrink, which narrows it frame by frame.
 */
#include "game/nav/CircleGuidanceController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

VR_REGISTER_COMPONENT(CircleGuidanceController);

void CircleGuidanceController::ShowGuide(float shrinkTime, vr::Graphic* target, const std::string& text,
                                         Callback onClick, float time) {
    // Stored before Show, so a shrink begun from there already runs at the new pace.
    m_ShrinkTime = shrinkTime;
    Show(target, text, std::move(onClick), time);
}

float CircleGuidanceController::Radius() const {
    vr::Material* m = MaskMaterial();
    return m ? m->getFloat("_Slider") : 0.f;
}

void CircleGuidanceController::BeginHole(const Area& target) {
    vr::Material* m = MaskMaterial();
    if (!m) return;
    m->setVector("_Center", {target.centre, 0, 0});
    // From the farthest corner of the canvas, so the hole starts beyond the whole screen.
    const vr::Vector2 half = CanvasHalfSize();
    // On a canvas of half size 960 x 540 with the target at (100, 0), the farthest corners lie
    // 1060 across and 540 up or down, so reach is about 1190.
    float reach = 0;
    for (vr::Vector2 corner : {vr::Vector2(-half.x, -half.y), vr::Vector2(half.x, -half.y), vr::Vector2(-half.x, half.y),
                               vr::Vector2(half.x, half.y)})
        reach = std::max(reach, glm::length(corner - target.centre));
    m->setFloat("_Slider", reach);
    // An earlier shrink would go on writing _Slider towards the old target's radius.
    stopRoutine(m_Shrink);
    // Half the distance between opposite corners: the circle round the target's box.
    m_Shrink = startRoutine(Shrink(glm::length(target.half)));
}

vr::Routine CircleGuidanceController::Shrink(float targetRadius) {
    float velocity = 0;
    // The easing gets four times the shrink time to settle, 1.2 s for 0.3, and then the routine
    // ends.
    for (float elapsed = 0; elapsed < m_ShrinkTime * 4;) {
        co_await vr::nextFrame();
        const float dt = vr::Time::deltaTime();
        elapsed += dt;
        if (vr::Material* m = MaskMaterial())
            m->setFloat("_Slider", SmoothDamp(m->getFloat("_Slider"), targetRadius, velocity, m_ShrinkTime, dt));
    }
}
