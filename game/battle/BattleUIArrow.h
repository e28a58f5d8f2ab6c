#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Text;
}

// An arrow on the HUD pointing at a place; its text is kept the right way up.
class BattleUIArrow : public vr::Component {
    VR_COMPONENT(BattleUIArrow, vr::Component)
public:
    BattleUIArrow() = default;
    BattleUIArrow(const BattleUIArrow& other)
        : vr::Component(other), rotateOffset(other.rotateOffset), goText(other.goText) {}
    static void Describe(vr::TypeBuilder<BattleUIArrow>& t);

    float rotateOffset = -180.f;
    vr::Handle<vr::Text> goText;

    void SetTargetUIPos(vr::Vector3 pos);
    float curAngle() const { return m_CurAngle; }

private:
    vr::Vector3 m_Dir{0.f};
    vr::Vector3 targetPos{0.f};
    vr::Vector3 mPosition{0.f};
    float m_CurAngle = 0;
};
