/*
 * Shows a signed number at the UI position of a scene object and moves it until its timed removal.
 * Init sets text, colour and first position, then starts at most one routine: the upward drift or
 * plain following. Both routines take the position from the base class's reference lookup plus
 * m_Offset.
 */
#include "game/battle/NumInfoUi.h"

#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/anim/DelayDestroy.h"

VR_REGISTER_COMPONENT(NumInfoUi);

NumInfoUi::NumInfoUi(const NumInfoUi& other)
    : BattleInfoUI(other),
      addColor(other.addColor),
      minusColor(other.minusColor),
      numText(other.numText),
      m_Curve(other.m_Curve) {}

void NumInfoUi::Describe(vr::TypeBuilder<NumInfoUi>& t) {
    t.field("addColor", &NumInfoUi::addColor)
        .field("minusColor", &NumInfoUi::minusColor)
        .field("numText", &NumInfoUi::numText)
        .field("m_Curve", &NumInfoUi::m_Curve);
}

std::string NumInfoUi::NumText(int showNum) {
    // Widened before taking the magnitude, because the lowest int has no positive int counterpart:
    // -2147483648 gives "- 2147483648".
    const long long magnitude = std::llabs(static_cast<long long>(showNum));
    return (showNum >= 0 ? "+ " : "- ") + std::to_string(magnitude);
}

void NumInfoUi::Init(int showNum, vr::Transform* refer, WorldToUIPos worldToUIPosFunc, vr::Vector3 offset, bool moveUp,
                     vr::Vector3 moveTargetUVPos, bool follow) {
    BattleInfoUI::Init(refer, std::move(worldToUIPosFunc), vr::Vector3(0.f));
    m_TargetUVPos = moveTargetUVPos;
    // Set after the base Init, which is given a zero offset, so the caller's offset is the one
    // that SetPosition and the routines use.
    m_Offset = offset;
    if (vr::Text* text = numText.get()) {
        text->setText(NumText(showNum));
        text->setColor(showNum >= 0 ? addColor : minusColor);
    }
    SetPosition(ReferenceUIPos(refer, m_Offset, transform().position()));
    // The drift wins when both flags are set; follow then only decides whether its goal tracks the
    // object or stays relative to the starting point.
    if (moveUp) startRoutine(PlayRectMove(follow ? vr::Handle<vr::Transform>(refer) : vr::Handle<vr::Transform>(),
                                          moveTime, m_TargetUVPos));
    else if (follow) startRoutine(UpdatePos(refer));
}

void NumInfoUi::start() {
    BattleInfoUI::start();
    gameObject()->addComponent<DelayDestroy>()->lifeTime = lifeTime;
}

vr::Routine NumInfoUi::UpdatePos(vr::Handle<vr::Transform> refer) {
    while (true) {
        co_await vr::nextFrame();
        if (vr::Transform* t = refer.get()) SetPosition(ReferenceUIPos(t, m_Offset, transform().position()));
    }
}

vr::Routine NumInfoUi::PlayRectMove(vr::Handle<vr::Transform> refer, float time, vr::Vector3 targetUVPos) {
    if (!m_WorldToUIPosFunc || time <= 0) co_return;
    float timer = 0;
    const vr::Vector3 startPos = transform().position();
    while (timer <= time) {
        // A reference gone falls back to where the number started.
        const vr::Vector3 goal = ReferenceUIPos(refer.get(), m_Offset, startPos) + targetUVPos;
        const float dt = vr::Time::deltaTime();
        timer += dt;
        // The curve scales a per-frame easing share rather than the position itself: with a curve
        // value of 1 and a frame of 0.02 s, y covers 0.2 of the remaining gap. x and z take the
        // goal's values at once.
        const float k = m_Curve.evaluate(timer / time);
        const vr::Vector3 now = transform().position();
        SetPosition({goal.x, now.y + (goal.y - now.y) * std::min(1.f, k * 10.f * dt), goal.z});
        co_await vr::nextFrame();
    }
}
