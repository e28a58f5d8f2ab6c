#include "game/util/UiFPS.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
// Thirty frames of 1/60 s add up to a hair under half a second in floats.
constexpr float kPeriodTolerance = 1e-5f;
constexpr float kDefaultPeriod = 0.5f;
} // namespace

void UiFPS::Describe(vr::TypeBuilder<UiFPS>& t) {
    t.field("m_Text", &UiFPS::m_Text)
        .field("m_UpdateTime", &UiFPS::m_UpdateTime)
        .field("m_CurTime", &UiFPS::m_CurTime)
        .field("m_LastFrameCount", &UiFPS::m_LastFrameCount);
}

void UiFPS::start() {
    vr::Time::setTargetFrameRate(60);
    if (!m_Text) m_Text = gameObject()->getComponent<vr::Text>();
}

void UiFPS::update() {
    // The period is the measuring period itself (a zero or negative one would divide by zero).
    const float period = m_UpdateTime > 0 && std::isfinite(m_UpdateTime) ? m_UpdateTime : kDefaultPeriod;
    m_CurTime += vr::Time::deltaTime();
    if (m_CurTime + kPeriodTolerance < period) return;
    m_CurTime = 0;
    const long long frames = vr::Time::frameCount();
    const long long fps = static_cast<long long>(std::floor(double(frames - m_LastFrameCount) / period));
    m_LastFrameCount = static_cast<int>(frames);
    if (vr::Text* label = m_Text.get()) label->setText(std::to_string(fps));
}

VR_REGISTER_COMPONENT(UiFPS);
