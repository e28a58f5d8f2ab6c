#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

class PlayerEntity;
class ZTransformAnim;
namespace vr {
class Animator;
class Rigidbody;
class Template;
} // namespace vr

// A stack of crates on the track: the player breaks it in fever or with an invincible attack,
// and bounces off it otherwise. Its pieces are the bodies among its children; broken, they fly
// off, spin, shrink and go 3 s later. A standing block rests while the player is far; one that
// moves along a path never does.
class BlockEntity : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(BlockEntity, ViewEntity)
public:
    static constexpr float defaultWeight = 150;
    static constexpr float pieceLifeTime = 3;
    static constexpr float pieceTurnTime = 1;
    static constexpr float pieceAttenuation = 0.5f;

    BlockEntity() = default;
    // A copy keeps the template's settings, not the pieces this one found.
    BlockEntity(const BlockEntity& other);
    static void Describe(vr::TypeBuilder<BlockEntity>& t);

    // Breaks the block once: a broken block is no target, and a second hit does nothing.
    virtual void GetHit(PlayerEntity* player);
    // A broken block is left to its flying pieces.
    void OnPlayerNear(bool near) override;
    bool destroyed() const { return m_Destroyed; }
    const std::vector<vr::Handle<vr::Rigidbody>>& rigids() const { return m_Rigids; }
    ZTransformAnim* transformAnim();

    float weight = defaultWeight;
    bool scaleAnim = true;
    float hitPower = 1;
    bool randDir = false;
    bool movable = false;

protected:
    void start() override;

private:
    void CheckTemplateValues();
    void Burst(vr::Rigidbody& piece, const PlayerEntity* player);
    vr::Vector3 PieceDirection(const vr::Transform& piece, const PlayerEntity* player, float& power) const;
    void Celebrate();

    std::vector<vr::Handle<vr::Rigidbody>> m_Rigids;
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
    bool m_Destroyed = false;
    vr::Handle<vr::Animator> m_Animator;
    std::shared_ptr<vr::Template> m_BurstFX;
};
