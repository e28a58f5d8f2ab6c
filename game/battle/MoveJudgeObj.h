#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Notices when an object has come to rest: after BeginReact, 30 frames in which it moved
// less than 0.1 end the reaction (the frames need not follow each other).
class MoveJudgeObj : public vr::Component {
    VR_COMPONENT(MoveJudgeObj, vr::Component)
public:
    static constexpr float diffJudgeMax = 0.1f;
    static constexpr int notMoveJudgeFrame = 30;

    virtual void BeginReact();
    bool beginedReact() const { return m_BeginedReact; }
    bool reactEnd() const { return m_ReactEnd; }

protected:
    void update() override;

private:
    bool m_BeginedReact = false;
    bool m_ReactEnd = false;
    // Starts at the origin, so the first frame measures from there.
    vr::Vector3 m_PrePos{0.f};
    vr::Vector3 m_PreRot{0.f};
    int m_NotMoveFrame = 0;
};
