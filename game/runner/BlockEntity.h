#pragma once
#include "game/battle/ViewEntity.h"

class PlayerEntity;

// A crate on the track: the player breaks it in fever or with an invincible attack, and
// bounces off it otherwise.
class BlockEntity : public ViewEntity {
    VR_COMPONENT(BlockEntity, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<BlockEntity>& t);

    // Breaks the block: it counts as destroyed and stops meeting the player.
    virtual void GetHit(PlayerEntity* player);
    bool destroyed() const { return m_Destroyed; }

    float weight = 150;
    bool scaleAnim = true;
    float hitPower = 1;
    bool randDir = false;
    bool movable = false;

private:
    bool m_Destroyed = false;
};
