#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

// The attack button: a short tap attacks, in the next frame; a longer press is not a tap.
class BattleAttackBtn : public vr::Component, public vr::PointerDownHandler, public vr::PointerUpHandler {
    VR_COMPONENT(BattleAttackBtn, vr::Component)
public:
    static constexpr float clickDelay = 0.016f;

    BattleAttackBtn() = default;
    BattleAttackBtn(const BattleAttackBtn& other) : vr::Component(other), stayJudgeTime(other.stayJudgeTime) {}
    static void Describe(vr::TypeBuilder<BattleAttackBtn>& t);

    // A press this long or longer is a hold.
    float stayJudgeTime = 0.15f;
    std::function<void()> onClick;

    void onPointerDown(vr::PointerEventData& e) override;
    void onPointerUp(vr::PointerEventData& e) override;
    void PointerDownHandler();
    void PointerUpHandler();
    void InvokeOnClick();

private:
    float m_ButtonDownTime = 0;
};
