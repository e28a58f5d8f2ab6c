/*
 * Drives a box-shaped hole in the mask material. BeginHole opens it wide around the target, and
 * update then shrinks it towards the target's half size, with the material itself holding the
 * current size between frames.
 */
#include "game/nav/RectGuidanceController.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"

VR_REGISTER_COMPONENT(RectGuidanceController);

void RectGuidanceController::ShowGuide(vr::Graphic* target, const std::string& text, Callback onClick, float time) {
    Show(target, text, std::move(onClick), time);
}

vr::Vector2 RectGuidanceController::HalfSize() const {
    vr::Material* m = MaskMaterial();
    return m ? vr::Vector2(m->getFloat("_SliderX"), m->getFloat("_SliderY")) : vr::Vector2(0.f);
}

void RectGuidanceController::BeginHole(const Area& target) {
    vr::Material* m = MaskMaterial();
    if (!m) return;
    m->setVector("_Center", {target.centre, 0, 0});
    // Twice the canvas half size, 1080 x 1920 for a 540 x 960 half, so the hole covers the canvas
    // even around a target at its edge.
    const vr::Vector2 half = CanvasHalfSize() * 2.f; // from beyond the screen's edges
    m->setFloat("_SliderX", half.x);
    m->setFloat("_SliderY", half.y);
    m_TargetHalf = target.half;
    // Speed left from an earlier guide would distort the first frames.
    m_Velocity = vr::Vector2(0.f);
}

void RectGuidanceController::update() {
    vr::Material* m = MaskMaterial();
    if (!m || !Showing()) return;
    const float dt = vr::Time::deltaTime();
    m->setFloat("_SliderX", SmoothDamp(m->getFloat("_SliderX"), m_TargetHalf.x, m_Velocity.x, smoothTime, dt));
    m->setFloat("_SliderY", SmoothDamp(m->getFloat("_SliderY"), m_TargetHalf.y, m_Velocity.y, smoothTime, dt));
}
