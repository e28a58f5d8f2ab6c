#pragma once
#include "game/battle/ViewEntity.h"

class PlayerEntity;

// What the final hammer hit launches upward; it remembers the highest point it reached, so
// the finish step at that height can be paid.
class WinTriggerWidget : public ViewEntity {
    VR_COMPONENT(WinTriggerWidget, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<WinTriggerWidget>& t);

    void OnHit(PlayerEntity* player);
    bool hit() const { return m_Hit; }
    // World height of its highest point since the hit.
    float peakY() const { return m_PeakY; }

    float forceFactor = 1;

protected:
    void update() override;

private:
    bool m_Hit = false;
    float m_PeakY = 0;
};
