/*
 * Gathers the rigidbodies below the block when it starts, and turns them into flying debris on the
 * first hit. GetHit marks the block broken, has Burst throw every piece it still finds, shuts down
 * what is left, and ends in Celebrate for the effect, the sound and the count. One ZTransformAnim
 * on the block shrinks and turns all the pieces, while each piece gets a ZTranslateAnim of its own
 * for its flight. The broken flag gates both GetHit and OnPlayerNear.
 */
#include "game/runner/BlockEntity.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/anim/DelayDestroy.h"
#include "game/anim/ZTransformAnim.h"
#include "game/anim/ZTranslateAnim.h"
#include "game/battle/BattleController.h"
#include "game/res/ResourceManager.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MovePathObj.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"
#include "game/runner/TrackContact.h"
#include "game/util/DoActionDelay.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(BlockEntity);

namespace {
constexpr const char* kBurstFX = "Scene/Battle/Effects/CrateBurst.prefab";
constexpr float kBurstVolume = 0.6f;
constexpr int kStateStill = 1, kStateMoving = 2;

// The engine's shared generator: each draw here moves on the sequence that its other users draw
// from.
vr::Random& GameRandom() { return vr::Engine::current().random(); }
} // namespace

// The copy starts unbroken and with no pieces; its own start() finds them.
BlockEntity::BlockEntity(const BlockEntity& other)
    : ViewEntity(other), TrackSleeper(other), weight(other.weight), scaleAnim(other.scaleAnim), hitPower(other.hitPower),
      randDir(other.randDir), movable(other.movable) {}

void BlockEntity::Describe(vr::TypeBuilder<BlockEntity>& t) {
    t.field("weight", &BlockEntity::weight)
        .field("scaleAnim", &BlockEntity::scaleAnim)
        .field("hitPower", &BlockEntity::hitPower)
        .field("randDir", &BlockEntity::randDir)
        .field("movable", &BlockEntity::movable);
}

void BlockEntity::CheckTemplateValues() {
    // Held in a local so that the pointer from c_str() stays valid through both checks.
    const std::string owner = gameObject()->name();
    weight = TrackContact::Checked(owner.c_str(), "weight", weight, defaultWeight);
    hitPower = TrackContact::Checked(owner.c_str(), "hitPower", hitPower, 1);
}

void BlockEntity::start() {
    CheckTemplateValues();
    // A block without a collider is reported, yet set up like the others.
    if (!gameObject()->getComponentInChildren<vr::Collider, true>())
        GameDebug::LogError(
            StringFormat::Format("BlockEntity \"{0}\" has no collider; nothing can meet it", gameObject()->name()));
    // Emptied first, so that running start() again would not list a piece twice.
    m_Rigids.clear();
    for (vr::Rigidbody* body : gameObject()->getComponentsInChildren<vr::Rigidbody>())
        m_Rigids.emplace_back(body);
    // A path component on a standing block is switched off, so that it cannot carry the block
    // away.
    if (!movable)
        if (auto* path = gameObject()->getComponent<MovePathObj>()) path->setEnabled(false);
    m_Animator = gameObject()->getComponentInChildren<vr::Animator>();
    // Held from the level's load, so a burst's frame neither reads nor looks up the effect.
    m_BurstFX = ResourceManager::LoadPrefab(kBurstFX);
    if (vr::Animator* animator = m_Animator.get()) animator->setInteger("State", movable ? kStateMoving : kStateStill);
    if (!movable) JoinTrack(*this);
}

void BlockEntity::OnPlayerNear(bool near) {
    if (!m_Destroyed) RestParts(!near);
}

// Found or added on first use, then kept in a handle; should the component go, the handle empties
// and the next call looks again. The linear curve is set on a component that was already there
// too, replacing its own.
ZTransformAnim* BlockEntity::transformAnim() {
    if (!m_ZTransformAnim) {
        auto* anim = gameObject()->getComponent<ZTransformAnim>();
        if (!anim) anim = gameObject()->addComponent<ZTransformAnim>();
        anim->SetCurve(vr::AnimationCurve::linear(0, 0, 1, 1));
        m_ZTransformAnim = anim;
    }
    return m_ZTransformAnim.get();
}

void BlockEntity::GetHit(PlayerEntity* player) {
    if (m_Destroyed) return;
    m_Destroyed = true;
    // This must come before the loops below: Burst moves a piece under the dynamic widgets node,
    // out of their reach. When there is no such node the pieces stay children, and the loops take
    // them in as well.
    for (const auto& piece : m_Rigids)
        if (vr::Rigidbody* body = piece.get()) Burst(*body, player);
    // What is left of the block meets nothing more; the flown pieces keep their colliders.
    for (vr::Collider* col : gameObject()->getComponentsInChildren<vr::Collider, true>())
        col->setEnabled(false);
    for (vr::ParticleSystem* ps : gameObject()->getComponentsInChildren<vr::ParticleSystem>())
        ps->stop(false);
    for (vr::Animator* animator : gameObject()->getComponentsInChildren<vr::Animator>())
        animator->setTrigger("Die");
    Celebrate();
}

void BlockEntity::Burst(vr::Rigidbody& piece, const PlayerEntity* player) {
    vr::Transform& t = piece.transform();
    // The piece may have been kinematic or constrained while it stood in the stack; both are
    // lifted before it is thrown.
    piece.setIsKinematic(false);
    piece.setConstraints(vr::RigidbodyConstraints::None);
    ZTransformAnim* anim = transformAnim();
    if (scaleAnim) anim->ScaleTo(&t, vr::Vector3(0.f), pieceLifeTime, nullptr);
    auto* translate = piece.gameObject()->addComponent<ZTranslateAnim>();
    translate->setIsRigidBody(false);
    // Filled in by PieceDirection, which draws the strength together with the direction.
    float power = 0;
    const vr::Vector3 dir = PieceDirection(t, player, power);
    translate->AddMomentaryForce(Force{dir, power, pieceAttenuation});
    vr::Random& random = GameRandom();
    const float spin = random.range(1000.f, 2000.f);
    const vr::Vector3 euler(random.range(-1.f, 1.f), random.range(-1.f, 1.f), random.range(-1.f, 1.f));
    // Each axis gets its own share of one common spin: a draw of 0.5 with a spin of 1500 gives 750
    // on that axis, spread over pieceTurnTime.
    anim->RotateTo(&t, euler * spin, pieceTurnTime, nullptr, false);
    // The action runs 3 s later, when the piece may already be gone, so it holds a handle and not
    // a raw pointer.
    DoActionDelay::DelayAction(pieceLifeTime, [h = vr::Handle<vr::SceneObject>(piece.gameObject())] {
        if (vr::SceneObject* o = h.get()) o->destroy();
    });
    const BattleController* battle = battleController();
    if (vr::Transform* node = battle ? battle->dynamicWidgetsNode() : nullptr) t.setParent(node, true);
}

// Away from the player (or, with randDir, forward in the player's frame with a random slant);
// without a player, straight along the track.
vr::Vector3 BlockEntity::PieceDirection(const vr::Transform& piece, const PlayerEntity* player, float& power) const {
    vr::Random& random = GameRandom();
    if (randDir) {
        power = static_cast<float>(random.range(15, 25));
        // Up and forward in equal parts, with a sideways slant of at most half as much. This
        // branch leaves hitPower out of the strength.
        const vr::Vector3 local(random.range(-0.5f, 0.5f), 1, 1);
        return player ? player->transform().transformDirection(local) : local;
    }
    power = hitPower * static_cast<float>(random.range(20, 30));
    // With no player, a point one unit behind the piece stands in for one, so the direction comes
    // out as (0, 0, 1).
    const vr::Vector3 from = player ? player->transform().position() : piece.position() - vr::Vector3(0, 0, 1);
    vr::Vector3 away = piece.position() - from;
    const float length = glm::length(away);
    // A piece exactly at the player's position has no direction of its own; forward is used, which
    // also avoids dividing by zero.
    away = length > 0 ? away / length : vr::Vector3(0, 0, 1);
    // The lift and forward push come on top of the unit vector, so the result is longer than one
    // as a rule. A piece at (3, 0, 4) from the player gives (0.6, 0, 0.8), and with a zero
    // sideways draw (0.6, 0.5, 2.0).
    return away + vr::Vector3(random.range(-0.25f, 0.25f), 0.5f, 1.2f);
}

// The burst the player sees and hears, and the count of the run.
void BlockEntity::Celebrate() {
    const vr::Vector3 at = transform().position();
    // Without the effect only the visual part is skipped; the sound and the count still follow.
    if (m_BurstFX) {
        vr::SceneObject* fx = m_BurstFX->instantiate(nullptr);
        // An effect that brings its own DelayDestroy keeps it; any other gets one with default
        // settings.
        if (!fx->getComponent<DelayDestroy>()) fx->addComponent<DelayDestroy>();
        fx->transform().setPosition(at);
    }
    auto* controller = gameObject()->getComponentInParent<MBattleController>();
    RunnerSound::Play(controller, "sound_hit_ground", at, kBurstVolume);
    // GetHit lets only the first hit through to here, so a block counts once.
    if (controller) ++controller->runRecord().blocks;
}
