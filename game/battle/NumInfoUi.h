#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleInfoUI.h"

namespace vr {
class Text;
}

// A floating number over a scene object: "+ 25" in white, "- 7" in red; it follows the object
// or drifts up from it and is gone a second later.
class NumInfoUi : public BattleInfoUI {
    VR_COMPONENT(NumInfoUi, BattleInfoUI)
public:
    static constexpr float lifeTime = 1.f;
    static constexpr float moveTime = 3.f;

    NumInfoUi() = default;
    NumInfoUi(const NumInfoUi& other);
    static void Describe(vr::TypeBuilder<NumInfoUi>& t);

    vr::Color addColor{1, 1, 1, 1};
    vr::Color minusColor{1, 0, 0, 1};
    vr::Handle<vr::Text> numText;
    vr::AnimationCurve m_Curve = vr::AnimationCurve::constant(0, 1, 1);

    using BattleInfoUI::Init;
    void Init(int showNum, vr::Transform* refer, WorldToUIPos worldToUIPosFunc, vr::Vector3 offset, bool moveUp,
              vr::Vector3 moveTargetUVPos, bool follow);
    // "+ 25" for 0 and up, "- 7" below.
    static std::string NumText(int showNum);

protected:
    void start() override;
    // Motion comes from the routines Init starts, not from the label's follow.
    void update() override {}

private:
    vr::Routine UpdatePos(vr::Handle<vr::Transform> refer);
    vr::Routine PlayRectMove(vr::Handle<vr::Transform> refer, float time, vr::Vector3 targetUVPos);

    vr::Vector3 m_TargetUVPos{0.f};
};
