/*
 * Counts nearly still frames after BeginReact and ends the reaction at the limit; a moving frame
 * adds nothing but does not reset the count.
 */
#include "game/battle/MoveJudgeObj.h"

#include "engine/core/Transform.h"

VR_REGISTER_COMPONENT(MoveJudgeObj);

void MoveJudgeObj::BeginReact() {
    m_NotMoveFrame = 0;
    m_BeginedReact = true;
    m_ReactEnd = false;
    m_PrePos = m_PreRot = vr::Vector3(0.f);
}

void MoveJudgeObj::update() {
    if (!m_BeginedReact || m_ReactEnd) return;
    const vr::Vector3 pos = transform().position();
    const vr::Vector3 d = pos - m_PrePos;
    // Squares are compared to spare the root: a move of 0.06 gives 0.0036, below 0.01.
    if (glm::dot(d, d) < diffJudgeMax * diffJudgeMax) ++m_NotMoveFrame;
    m_PrePos = pos;
    m_PreRot = transform().eulerAngles();
    if (m_NotMoveFrame >= notMoveJudgeFrame) {
        m_BeginedReact = false;
        m_ReactEnd = true;
    }
}
