/*
 * Sweeps a highlight over an image by moving one material value from -1 to 1. awake gives the
 * image its own highlight material, and update starts a sweep at fixed frame counts and advances
 * it by elapsed time.
 */
#include "game/anim/UILightEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

VR_REGISTER_COMPONENT(UILightEffect);

void UILightEffect::Describe(vr::TypeBuilder<UILightEffect>& t) {
    t.field("image", &UILightEffect::image).field("period", &UILightEffect::period).field("flashTime", &UILightEffect::flashTime);
}

int UILightEffect::SweepInterval() const {
    // A period of 2 gives 240 frames; 0.005 gives 0.6, which is below 1 and so returns 0.
    const float frames = period * 2 * 60;
    return std::isfinite(frames) && frames >= 1 ? static_cast<int>(std::lround(frames)) : 0;
}

void UILightEffect::awake() {
    if (!image) image = gameObject()->getComponentDerived<vr::Image>();
    if (!image) return;
    // Its own copy: the sweep state is per image.
    auto material = image->material() ? image->material()->clone()
                                      : std::make_shared<vr::Material>(vr::ShaderPreset::UiHighlight);
    material->setPreset(vr::ShaderPreset::UiHighlight);
    image->setMaterial(material);
    m_Mat = material.get();
    m_Mat->setFloat("_Angle", 45);
    m_Mat->setFloat("_Range", 0.2f);
    m_Mat->setFloat("_Soft", 0.1f);
    m_Mat->setFloat("_CenterOffset", m_Offset);
}

void UILightEffect::update() {
    // m_Mat does not own the material, so it is compared with the image's current one before use.
    if (!image || !m_Mat || image->material().get() != m_Mat) return;
    const int interval = SweepInterval();
    if (interval > 0 && vr::Time::frameCount() % interval == 0) m_Elapsed = 0;
    if (m_Elapsed < 0) return;
    m_Elapsed += vr::Time::deltaTime();
    // With flashTime 0.2, 0.05 s gives t = 0.25 and offset -0.5. A flashTime of 0 ends the sweep
    // in one step.
    const float t = flashTime > 0 ? std::min(m_Elapsed / flashTime, 1.f) : 1.f;
    m_Offset = -1.f + 2.f * t;
    m_Mat->setFloat("_CenterOffset", m_Offset);
    if (t >= 1.f) m_Elapsed = -1;
}
