#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/RoleEntity.h"
#include "game/runner/TrackSleeper.h"

struct BattlePlayerData;
class MBattleController;
class MBattleDataConfig;
class PlayerEntity;
namespace vr {
class BoxCollider;
class Collider;
class SkinnedMeshRenderer;
} // namespace vr

// A character on the track that the player runs into. Its weight is its maxHp: it sets the
// enemy's size and whom its blow hurts. Away from the player it rests: unseen, out of the
// physics world, its actions paused (a walker's walk goes on by the clock).
class EnemyEntity : public RoleEntity, public TrackSleeper {
    VR_COMPONENT(EnemyEntity, RoleEntity)
public:
    static constexpr float defaultWeight = 100;
    // The enemy is awake and drawn only on this stretch of track around the player (world z).
    static constexpr float showBehind = -5, showAhead = 28;

    EnemyEntity() = default;
    // A copy keeps the template's settings, not what this one found or met.
    EnemyEntity(const EnemyEntity& other);
    static void Describe(vr::TypeBuilder<EnemyEntity>& t);

    // Buff router, full hit points, its action machine and its weight look. A template that
    // lacks its collider leaves the enemy inert, with one error.
    using RoleEntity::Init;
    virtual void Init(const BattlePlayerData* playerData, const MBattleDataConfig* dataConfig);
    void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) override;
    // Enemies stand where the level puts them.
    void ClampPos() override {}
    // Blend shapes, scale and collider depth from the weight.
    void UpdateFat(float weight);
    // Beaten, the box that reached ahead for the blow shrinks to the body: as deep as it is wide.
    void FitBoxToBody();
    // A player touching the enemy from behind its front is attacked.
    void onTriggerEnter(vr::Collider& other) override;
    virtual void OnTriggerPlayer(vr::Collider& col);
    // A beaten enemy no longer rests: it flies and goes by itself.
    void OnPlayerNear(bool near) override;

    float weight() const { return static_cast<float>(maxHp); }
    // Game time when the level initialised the enemy.
    double startTime() const { return m_StartTime; }
    bool inert() const { return m_Inert; }
    PlayerEntity* curTargetPlayer() const;
    void setCurTargetPlayer(PlayerEntity* player);
    MBattleController* mBattleController() const;
    vr::BoxCollider* boxCollider() const;
    vr::Vector3 colOriginalSize() const { return m_ColOriginalSize; }

    bool moveHorizontal = false;
    float moveHorSpeed = 2;
    bool isCanAttack = true;
    vr::Handle<vr::SkinnedMeshRenderer> skinnedMesh;
    float fatAffectScale = 1;
    float fatAffectColSize = 1;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    // Template values that are unusable go back to their defaults, each logged once.
    void CheckTemplateValues();
    bool HasParts();

    mutable vr::Handle<MBattleController> m_BattleContorller;
    vr::Handle<PlayerEntity> m_CurTargetPlayer;
    mutable vr::Handle<vr::BoxCollider> m_BoxCollider;
    vr::Vector3 m_ColOriginalSize{1.f};
    bool m_Inert = false;
    double m_StartTime = 0;
};
