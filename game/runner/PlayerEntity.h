#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/PathMover.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/battle/RoleEntity.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"

struct BattlePlayerData;
class ItemEntity;
class MBattle3DScene;
class MBattleController;
class MBattleDataConfig;
class WinStepTrigger;
class ZRoleAnim;
class ZTransformAnim;
class ZTranslateAnim;
namespace vr {
class Collider;
struct Collision;
} // namespace vr

// The character the player steers. Its health value picks one of four statuses, and the
// status its model, anchors and track speed; a path mover above it carries it along the
// track while it moves only sideways inside the lane, jumps and falls. A fever meter fed by
// kills, broken blocks and good items lets it sweep enemies and blocks aside for a while.
class PlayerEntity : public RoleEntity {
    VR_COMPONENT(PlayerEntity, RoleEntity)
public:
    static constexpr int Status_Sick = 0;
    static constexpr int Status_Subhealthy = 1;
    static constexpr int Status_Healthy = 2;
    static constexpr int Status_Invincible = 3;
    // Local offset of where hit effects appear.
    static inline const vr::Vector3 hitPosOffset{0, 1.2f, 2.5f};

    PlayerEntity() = default;
    PlayerEntity(const PlayerEntity& other) = default;
    static void Describe(vr::TypeBuilder<PlayerEntity>& t);

    // Configuration, action machine, full hit points and the starting health (no toast or
    // effect yet: the game has not started).
    using RoleEntity::Init;
    void Init(const BattlePlayerData* playerData, const MBattleDataConfig* dataConfig);
    void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) override;

    // Once the run is won only the win sign goes through: a later press, hit or contact would
    // replace the pending win and leave the run without an end.
    void InputActionSign(int sign);

    void StartMove();
    void ContinueMove();
    void StopMove() override;
    // Only records the wish: the track moves the player along, the lane sideways.
    void Move(vr::Vector3 vec, float moveSpeed) override;
    void ClampPos() override {}
    void OptMove(vr::Vector3 vec);
    void OptStop();
    void OptAttack();
    void StopMoveHor();

    void UpdateHealth(float value, bool anim = false);
    void UpdateFever(float value);
    void AddFever(float v) { UpdateFever(m_FeverProgress + v); }
    void ShowModel(int status);
    void PlayChangeFx(bool up);

    void ReceiveDamage(RoleEntity* attacker, int damage) override;
    void ReceiveDamage(BattleBuffDamage& lifeTimeDamage) override;

    // Contacts of the player's own collider, by the other object's layer: a solid enemy,
    // block or boss is met as a trigger one is.
    void onTriggerEnter(vr::Collider& other) override;
    void onCollisionEnter(const vr::Collision& collision) override;
    void OnTriggerEnemy(vr::Collider& col);
    vr::Vector3 GetHitPos() const;
    void PlayHitFX();
    void OnKillEnemy(EnemyEntity* enemy);
    void OnHitBlock(BlockEntity* block);
    void OnGetItem(ItemEntity* item);
    // Wins at `multi` (kept when it beats the best so far); a step that pays shows coins. `end`
    // names the way the run ended for its record: a step's "step", the boss's "boss" unless
    // the caller says otherwise.
    void OnWinStep(int multi, WinStepTrigger* trigger, const char* end = nullptr);
    void PlayCoinAnim(int num, vr::Vector3 position);
    void OnWinParepare();
    // Local z of `pos` in the player's space is above d.
    bool InFront(vr::Vector3 pos, float d) const;

    // The player's action machine, built in the order its transitions are checked.
    static std::unique_ptr<PlayerActionFSM> InitPlayerActionFSM(BattleController* battleController, PlayerEntity* role);
    // The player behind a character, else null.
    static PlayerEntity* Of(RoleEntity* role) { return dynamic_cast<PlayerEntity*>(role); }
    // The animation front of the current model; null without one.
    ZRoleAnim* anim() const;
    // An effect template under the player at its position that removes itself; null when missing.
    vr::SceneObject* SpawnChildFx(const char* path);
    // A battle sound at the player's position.
    void PlaySound(const char* name, float volume) const;

    MBattleController* mBattleController() const;
    vr::PathMover* pathMover() const { return m_Mover.get(); }
    float healthValue() const { return m_HealthValue; }
    int status() const;
    bool healthy() const { return status() >= Status_Healthy; }
    bool inviciable() const { return status() == Status_Invincible; }
    bool sick() const { return m_Sick; }
    void setSick(bool sick);
    ZRoleCtrl* rc() const override;
    ZRoleCtrl* ModelOf(int status) const;
    vr::Transform* hammerPos() const;
    vr::Transform* weightliftPos() const;
    vr::Transform* vitalCapacityPos() const;
    // Health x 100, rounded: the number the player sees, and its hit points at the boss.
    int weight() const;
    bool isTrigger() const override { return false; }
    bool inStay() const override;
    bool win() const;
    bool fail() const;
    float speed() const override { return m_Speed; }
    void setSpeed(float speed) override;
    float feverProgress() const { return m_FeverProgress; }
    bool fever() const { return m_Fever; }
    float feverTime() const { return m_FeverTime; }
    bool inFalling() const { return m_InFalling; }
    void setInFalling(bool falling);
    float curValue() const { return m_CurValue; }
    vr::Vector3 moveHor() const { return m_MoveHor; }
    int oldStatus() const { return m_OldStatus; }
    vr::Transform* hammer() const { return m_Hammer.get(); }
    bool hitted() const { return m_Hitted; }
    int multi() const { return m_Multi; }
    float runwayRange() const;
    EnemyEntity* curTargetEnemy() const { return m_CurTargetEnemy.get(); }
    BlockEntity* curTargetBlock() const { return m_CurTargetBlock.get(); }
    BossEntity* curTargetBoss() const { return m_CurTargetBoss.get(); }
    void setCurTargetEnemy(EnemyEntity* enemy);
    void setCurTargetBlock(BlockEntity* block);
    ZTranslateAnim* translateAnim();
    ZTransformAnim* transformAnim();
    // Into the air from a pad: airborne from now, pushed once along `dir`.
    void Launch(vr::Vector3 dir, float power, float attenuation);

    vr::Handle<ZRoleCtrl> sickModel, subhealthModel, healthModel, invincibleModel;
    float minSpeed = 3, maxSpeed = 9;
    std::vector<vr::Handle<vr::SceneObject>> feverFX;
    vr::Handle<vr::SceneObject> smokeFX;
    float initHealthy = 0.5f;
    float fallSpeed = 4;
    int attackCount = 0;
    float minGetBadItemInterval = 0.1f;
    float maxHealthValue = 1;
    float horLerpSpeed = 0.05f;
    float beginJumpTime = 0;
    bool inJump = false;
    float moveHorFactor = 0.3f;
    float rotateFactor = 10;
    vr::Handle<vr::Transform> sickHammerPos, subhealthHammerPos, healthHammerPos, invincibleHammerPos;
    vr::Handle<vr::Transform> sickWeightliftPos, subhealthWeightliftPos, healthWeightliftPos, invincibleWeightliftPos;
    vr::Handle<vr::Transform> sickVitalCapacityPos, subhealthVitalCapacityPos, healthVitalCapacityPos,
        invincibleVitalCapacityPos;
    std::function<void()> onWeightLift, onWeightRelease, onFallDown;
    bool achieved = false;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    // Values that would divide by zero or never end go back to their defaults.
    void CheckTemplateValues();
    bool CanSteer() const;
    void Steer();
    void StepJumpAndFall();
    void ShowFeverFX(bool show);
    void MeetEnemy(vr::Collider& col);
    void MeetBlock(vr::Collider& col);
    void MeetBoss(vr::Collider& col);
    void MeetHammer(vr::Collider& col);
    void SettleInLane();
    static void Vibrate(int pattern);
    vr::Routine CoinRoutine(int num, vr::Vector3 position);

    mutable vr::Handle<MBattleController> m_BattleContorller;
    float m_HealthValue = 0;
    bool m_Sick = false;
    int m_OldStatus = -1;
    vr::Handle<vr::PathMover> m_Mover;
    float m_FeverProgress = 0;
    bool m_Fever = false;
    float m_FeverTime = 2;
    vr::Handle<ZTranslateAnim> m_TranslateAnim;
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
    float m_LastGetBadItemTime = -1e9f;
    vr::Handle<EnemyEntity> m_CurTargetEnemy;
    vr::Handle<BlockEntity> m_CurTargetBlock;
    vr::Handle<BossEntity> m_CurTargetBoss;
    vr::Handle<vr::Transform> m_Hammer;
    float m_CurValue = 0;
    float m_OldPosY = 0;
    bool m_InFalling = false;
    vr::Vector3 m_MoveHor{0.f};
    bool m_Hitted = false;
    int m_Multi = -1;
    bool m_WinGiven = false;
    float m_StatusValues[3] = {0.4f, 0.7f, 1.0f};
    float m_KillEnemyAddFeverBase = 0.1f, m_HitBlockAddFeverBase = 0.1f, m_GetItemAddFeverBase = 0.25f;
};
