/*
 * Runs the player's character: a path mover above it carries it along the track, while this code
 * moves it sideways within the lane. Contacts are sorted by layer and turn into targets, fever
 * kills or action signs, which the state machine built in Init follows through its transitions.
 * Health decides the status, and the status decides which model, animator and tool positions are
 * in use, so health changes go through UpdateHealth. Fever fills from kills, blocks and items and
 * drains in update. Init loads the thresholds and builds the state machine before it sets the
 * first health, because that step already reads them.
 */
#include "game/runner/PlayerEntity.h"
#include "game/runner/Run2IdleTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PathMover.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/anim/DelayDestroy.h"
#include "game/anim/ZTransformAnim.h"
#include "game/anim/ZTranslateAnim.h"
#include "game/battle/ActionState.h"
#include "game/battle/ActionStateIdle.h"
#include "game/battle/Any2AttackTransition.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/Die2IdleTransition.h"
#include "game/battle/ProgressActionTransition.h"
#include "game/battle/SignTransition.h"
#include "game/meta/RunnerSkins.h"
#include "game/res/GameSetting.h"
#include "game/res/ResourceManager.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/ActionStateGrab.h"
#include "game/runner/ActionStatePlayerAttack.h"
#include "game/runner/ActionStatePlayerDie.h"
#include "game/runner/ActionStatePlayerFever.h"
#include "game/runner/ActionStatePlayerWinHit.h"
#include "game/runner/ActionStateRun.h"
#include "game/runner/ActionStateWin.h"
#include "game/runner/ActionStateWinPrepare.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/Fever2IdleTransition.h"
#include "game/runner/IMBattleController.h"
#include "game/runner/Idle2FeverTransition.h"
#include "game/runner/Idle2RunTransition.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/RunnerSound.h"
#include "game/runner/TestingObjs.h"
#include "game/runner/WinStepTrigger.h"
#include "game/util/DoActionDelay.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(PlayerEntity);

namespace {
constexpr const char* kBecomeHealthFX = "Scene/Battle/Effects/BecomeHealthFX.prefab";
constexpr const char* kFallSickFX = "Scene/Battle/Effects/FallSickFX.prefab";
constexpr const char* kHitFX = "Scene/Battle/Effects/HitFX.prefab";
constexpr const char* kGoldCoin = "Scene/Battle/Widget/GoldCoin";
// Degrees the model may turn to either side while steering.
constexpr float kMaxYaw = 60;
// Share of the model's turn taken back each frame while no steering is asked.
constexpr float kYawReturn = 0.1f;
constexpr float kFeverFxDelay = 0.25f;
// How far ahead, in the player's own space, an enemy must be to count as met; kBlockFront is the
// same for blocks.
constexpr float kEnemyFront = 0.3f;
constexpr float kBlockFront = 0.25f;
constexpr float kBossMoveTime = 0.5f;
// Seconds a grabbed hammer waits for a press before it strikes by itself.
constexpr float kHammerSelfStrike = 5;

// Folds the angle into a signed one, so 350 becomes -10. Without this the clamp in OptMove and the
// return in Steer would treat a slight left turn as a nearly full one.
float YawOf(const vr::Transform& t) {
    float yaw = t.localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

void SetYaw(vr::Transform& t, float yaw) {
    vr::Vector3 e = t.localEulerAngles();
    e.y = yaw;
    t.setLocalEulerAngles(e);
}

vr::Random& GameRandom() { return vr::Engine::current().random(); }
} // namespace

void PlayerEntity::Describe(vr::TypeBuilder<PlayerEntity>& t) {
    t.field("sickModel", &PlayerEntity::sickModel)
        .field("subhealthModel", &PlayerEntity::subhealthModel)
        .field("healthModel", &PlayerEntity::healthModel)
        .field("invincibleModel", &PlayerEntity::invincibleModel)
        .field("minSpeed", &PlayerEntity::minSpeed)
        .field("maxSpeed", &PlayerEntity::maxSpeed)
        .field("feverFX", &PlayerEntity::feverFX)
        .field("smokeFX", &PlayerEntity::smokeFX)
        .field("initHealthy", &PlayerEntity::initHealthy)
        .field("fallSpeed", &PlayerEntity::fallSpeed)
        .field("minGetBadItemInterval", &PlayerEntity::minGetBadItemInterval)
        .field("maxHealthValue", &PlayerEntity::maxHealthValue)
        .field("horLerpSpeed", &PlayerEntity::horLerpSpeed)
        .field("moveHorFactor", &PlayerEntity::moveHorFactor)
        .field("rotateFactor", &PlayerEntity::rotateFactor)
        .field("sickHammerPos", &PlayerEntity::sickHammerPos)
        .field("subhealthHammerPos", &PlayerEntity::subhealthHammerPos)
        .field("healthHammerPos", &PlayerEntity::healthHammerPos)
        .field("invincibleHammerPos", &PlayerEntity::invincibleHammerPos)
        .field("sickWeightliftPos", &PlayerEntity::sickWeightliftPos)
        .field("subhealthWeightliftPos", &PlayerEntity::subhealthWeightliftPos)
        .field("healthWeightliftPos", &PlayerEntity::healthWeightliftPos)
        .field("invincibleWeightliftPos", &PlayerEntity::invincibleWeightliftPos)
        .field("sickVitalCapacityPos", &PlayerEntity::sickVitalCapacityPos)
        .field("subhealthVitalCapacityPos", &PlayerEntity::subhealthVitalCapacityPos)
        .field("healthVitalCapacityPos", &PlayerEntity::healthVitalCapacityPos)
        .field("invincibleVitalCapacityPos", &PlayerEntity::invincibleVitalCapacityPos)
        .method("StopMove", &PlayerEntity::StopMove);
}

// ---- creation and set-up

void PlayerEntity::awake() {
    RoleEntity::awake();
    CheckTemplateValues();
    // Solid on a kinematic body: it meets static triggers and solid obstacles alike.
    gameObject()->setLayer(MBattleController::layerPlayer());
    if (vr::CapsuleCollider* capsule = capsuleCollider()) capsule->setIsTrigger(false);
    auto* body = gameObject()->getComponent<vr::Rigidbody>();
    if (!body) body = gameObject()->addComponent<vr::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    vr::Transform* parent = transform().parent();
    // The search starts at the parent, as the mover moves an object above the player; without a
    // parent there is no mover, and the track calls below skip it.
    m_Mover = parent ? parent->gameObject()->getComponentInParent<vr::PathMover>() : nullptr;
    if (vr::PathMover* mover = m_Mover.get()) mover->setSpeed(m_Speed);
}

// Replaces unusable template values and logs each one. A NaN fails the comparisons too and is
// replaced as well.
void PlayerEntity::CheckTemplateValues() {
    auto fix = [this](const char* name, float& value, float fallback, bool ok) {
        if (ok) return;
        GameDebug::LogError(StringFormat::Format("Player \"{0}\": {1} {2} cannot be used; {3} instead",
                                                 gameObject()->name(), name, value, fallback));
        value = fallback;
    };
    // The maximum has to be repaired first, because the last check uses it: a maxHealthValue of -1
    // becomes 1, and an initHealthy of 3 then becomes 0.5.
    fix("maxHealthValue", maxHealthValue, 1.f, maxHealthValue > 0);
    fix("fallSpeed", fallSpeed, 4.f, fallSpeed > 0);
    // A share of 0 would leave steering without effect, and one above 1 would overshoot the wished
    // value.
    fix("horLerpSpeed", horLerpSpeed, 0.05f, horLerpSpeed > 0 && horLerpSpeed <= 1);
    fix("initHealthy", initHealthy, 0.5f * maxHealthValue, initHealthy >= 0 && initHealthy <= maxHealthValue);
}

void PlayerEntity::start() {
    RoleEntity::start();
    // Both effects start hidden: StartMove brings the smoke and a full fever bar the sparkles.
    ShowFeverFX(false);
    if (vr::SceneObject* smoke = smokeFX.get()) smoke->setActive(false);
}

// Without a config the fever and status members keep the values they already have.
void PlayerEntity::Init(const BattlePlayerData* /*playerData*/, const MBattleDataConfig* dataConfig) {
    InitBuffDispacher();
    if (dataConfig) {
        m_FeverTime = dataConfig->feverTime;
        m_StatusValues[0] = dataConfig->status2Value;
        m_StatusValues[1] = dataConfig->status3Value;
        m_StatusValues[2] = dataConfig->status4Value;
        m_KillEnemyAddFeverBase = dataConfig->killEnemyAddFeverBase;
        m_HitBlockAddFeverBase = dataConfig->hitBlockAddFeverBase;
        m_GetItemAddFeverBase = dataConfig->getItemAddFeverBase;
    }
    setSick(true);
    RunnerSkins::WearProfileSkin(*gameObject());
    m_Hp = maxHp;
    SetActionFSM(InitPlayerActionFSM(battleController(), this));
    // Comes last, since it picks model and speed from the thresholds set above and may ask the
    // role whether it is dead.
    UpdateHealth(initHealthy, false);
}

void PlayerEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) {
    dispacher.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(this));
}

// Builds the action graph. Idle and run lead to each other and share the ways to win preparation,
// grab, fever and attack. Attack, fever and death lead back to idle, while a win blow leads back
// to win preparation. Death and win hang on the any-state instead of being listed for each state.
std::unique_ptr<PlayerActionFSM> PlayerEntity::InitPlayerActionFSM(BattleController* battleController,
                                                                   PlayerEntity* role) {
    using T = MActionStateType;
    auto fsm =
        std::make_unique<PlayerActionFSM>(vr::Handle<BattleController>(battleController), vr::Handle<RoleEntity>(role));
    auto* idle = fsm->CreateState<ActionStateIdle>();
    auto* run = fsm->CreateState<ActionStateRun>();
    auto* fever = fsm->CreateState<ActionStatePlayerFever>();
    auto* die = fsm->CreateState<ActionStatePlayerDie>();
    auto* attack = fsm->CreateState<ActionStatePlayerAttack>();
    auto* winPrepare = fsm->CreateState<ActionStateWinPrepare>();
    auto* winHit = fsm->CreateState<ActionStatePlayerWinHit>();
    auto* grab = fsm->CreateState<ActionStateGrab>();
    auto* win = fsm->CreateState<ActionStateWin>();

    // One object where several states share a way out.
    auto toWinPrepare = std::make_shared<SignTransition>(T::winPrepare, winPrepare);
    auto toGrab = std::make_shared<SignTransition>(T::grab, grab);
    auto toWinHit = std::make_shared<SignTransition>(T::winHit, winHit);
    auto toFever = std::make_shared<Idle2FeverTransition>(fever);
    auto toAttack = std::make_shared<Any2AttackTransition>(attack);

    AnyState* any = fsm->anyState();
    any->AddTransition(std::make_shared<Any2DieTransition>(die));
    any->AddTransition(std::make_shared<SignTransition>(T::win, win));
    // The two states differ only in the link to each other, so the rest is added in one loop, in
    // the same order for both.
    for (FSMState* s : {static_cast<FSMState*>(idle), static_cast<FSMState*>(run)}) {
        s->AddTransition(toWinPrepare);
        s->AddTransition(toGrab);
        s->AddTransition(toFever);
        if (s == idle)
            s->AddTransition(std::make_shared<Idle2RunTransition>(run));
        else
            s->AddTransition(std::make_shared<Run2IdleTransition>(idle));
        s->AddTransition(toAttack);
    }
    // Besides the any-state's links, fever leads only to idle and win preparation. An attack or
    // grab sign therefore has no way out of it, which is why MeetBoss and MeetHammer end fever
    // first.
    fever->AddTransition(std::make_shared<Fever2IdleTransition>(idle));
    fever->AddTransition(toWinPrepare);
    // A grab leads on only through the blow, so something has to give the winHit sign: a press, or
    // the delayed strike set in MeetHammer.
    grab->AddTransition(toWinHit);
    die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
    attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
    winPrepare->AddTransition(toGrab);
    winPrepare->AddTransition(toWinHit);
    winPrepare->AddTransition(std::make_shared<SignTransition>(T::idle, idle));
    // The blow returns to the preparation, from which another grab, another blow or idle can
    // follow.
    winHit->AddTransition(std::make_shared<ProgressActionTransition>(winHit, winPrepare));
    fsm->SetDefaultState(idle);
    return fsm;
}

// ---- health, status and model

int PlayerEntity::status() const {
    // Goes from the top down, so the highest threshold reached wins. Thresholds are shares of the
    // maximum, and sick has none, hence the index s - 1. With shares 0.3, 0.6 and 0.9 and a
    // maximum of 1, a health of 0.7 misses 0.9, passes 0.6 and gives Status_Healthy.
    for (int s = Status_Invincible; s > Status_Sick; --s)
        if (m_HealthValue >= m_StatusValues[s - 1] * maxHealthValue) return s;
    return Status_Sick;
}

// Health in whole hundredths: 0.456 gives 46. Adding 0.5 rounds correctly because UpdateHealth
// keeps health from going below 0.
int PlayerEntity::weight() const { return static_cast<int>(m_HealthValue * 100 + 0.5f); }

ZRoleCtrl* PlayerEntity::ModelOf(int s) const {
    switch (s) {
    case Status_Invincible:
        return invincibleModel.get();
    case Status_Healthy:
        return healthModel.get();
    case Status_Subhealthy:
        return subhealthModel.get();
    default:
        return sickModel.get();
    }
}

// Follows the health value at once, so between storing a new health and ShowModel this can already
// name a model that is still hidden. A status without a model falls back to the role's own.
ZRoleCtrl* PlayerEntity::rc() const {
    ZRoleCtrl* model = ModelOf(status());
    return model ? model : RoleEntity::rc();
}

vr::Transform* PlayerEntity::hammerPos() const {
    // Indexed by status, so the entries must stay in the order sick, subhealthy, healthy,
    // invincible. The two lookups below rely on the same order.
    const vr::Handle<vr::Transform>* group[] = {&sickHammerPos, &subhealthHammerPos, &healthHammerPos,
                                                &invincibleHammerPos};
    return group[status()]->get();
}

vr::Transform* PlayerEntity::weightliftPos() const {
    const vr::Handle<vr::Transform>* group[] = {&sickWeightliftPos, &subhealthWeightliftPos, &healthWeightliftPos,
                                                &invincibleWeightliftPos};
    return group[status()]->get();
}

vr::Transform* PlayerEntity::vitalCapacityPos() const {
    const vr::Handle<vr::Transform>* group[] = {&sickVitalCapacityPos, &subhealthVitalCapacityPos,
                                                &healthVitalCapacityPos, &invincibleVitalCapacityPos};
    return group[status()]->get();
}

void PlayerEntity::setSick(bool sick) {
    m_Sick = sick;
    // Only the animator of the current status's model is told.
    if (ZRoleAnim* a = anim()) a->SetAnimatorBool("Sick", sick);
}

// The value is the new total, not a change; OnGetItem adds the item's value itself. The two early
// returns below leave the stored health as it was. After that the order matters: the difference is
// taken against the old health, the new one is stored, and only then are status and animator
// asked, as both depend on it.
void PlayerEntity::UpdateHealth(float value, bool /*anim*/) {
    MBattleController* controller = mBattleController();
    // Death takes two steps. At health 0.1 a loss of 0.3 asks for -0.2, which is clamped to 0 and
    // survived; the next loss finds the health at 0 and is deadly.
    if (value < 0 && m_HealthValue <= 0) {
        GameDebug::Log("要死了");
        ReceiveDeadlyDamage(nullptr);
        return;
    }
    // Up to level 5 such a gain is dropped whole, not cut to fit: at 0.95 an item worth 0.1
    // changes nothing, while one worth 0.04 still counts.
    if (value >= 1 && controller && controller->level() <= 5) {
        GameDebug::Log("前五关不给最高级");
        return;
    }
    value = std::clamp(value, 0.f, maxHealthValue);
    IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr;
    if (value != m_HealthValue && controller && controller->GameStarted()) {
        // The shown change is in hundredths: from 0.5 to 0.65 gives 15. Changes that round to 0
        // are stored but not announced, and neither is anything set before the game has started.
        const int delta = static_cast<int>(std::round((value - m_HealthValue) * 100));
        if (delta != 0 && listener) listener->AddHealthValue(delta);
    }
    m_HealthValue = value;
    // MeetBoss has the label hidden, so from then on the listener gets no more label updates.
    if (!dead() && !curTargetBoss() && listener) listener->UpdateHealth(this, value);
    // Speed grows in a straight line with health: with minSpeed 4, maxSpeed 8 and a maximum of 1,
    // a health of 0.25 gives 5.
    setSpeed(minSpeed + (value / maxHealthValue) * (maxSpeed - minSpeed));
    const int now = status();
    // Compared with the last shown status, so that model and effect change once per step and not
    // with each bit of health.
    if (now != m_OldStatus) {
        ShowModel(now);
        PlayChangeFx(now > m_OldStatus);
        m_OldStatus = now;
    }
    // Asked only after the model has changed, so the values reach the animator now in use.
    // RunSpeed is 0.825 at a health of 0.5.
    if (ZRoleAnim* a = anim()) {
        const float share = value / maxHealthValue;
        a->SetAnimatorFloat("RunSpeed", value * 0.05f + 0.8f);
        // The animator gets a step, not the exact share. With first thresholds 0.3 and 0.6, a
        // share of 0.5 sends 0.3, a share of 0.95 sends 0.6 and a share of 0.2 sends 0. The
        // highest threshold has no step of its own.
        a->SetAnimatorFloat("Health", share >= m_StatusValues[1]   ? m_StatusValues[1]
                                      : share >= m_StatusValues[0] ? m_StatusValues[0]
                                                                   : 0.f);
    }
}

void PlayerEntity::ShowModel(int s) {
    ZRoleCtrl* shown = ModelOf(s);
    // Comparing pointers rather than statuses keeps the model on when two statuses share one.
    for (int i = Status_Sick; i <= Status_Invincible; ++i)
        if (ZRoleCtrl* model = ModelOf(i); model && model != shown) model->gameObject()->setActive(false);
    if (!shown) return;
    shown->gameObject()->setActive(true);
    // The model may still carry the steering turn it had when it was last shown, so it starts
    // straight.
    shown->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
}

// Stays silent until the game has started, so health set before then brings no effect or sound.
void PlayerEntity::PlayChangeFx(bool up) {
    const MBattleController* controller = mBattleController();
    if (!controller || !controller->GameStarted()) return;
    SpawnChildFx(up ? kBecomeHealthFX : kFallSickFX);
    PlaySound(up ? "sound_heal" : "sound_down", 0.5f);
    if (up)
        if (ZRoleAnim* a = anim()) a->SetAnimatorTrigger("Happy");
}

vr::SceneObject* PlayerEntity::SpawnChildFx(const char* path) {
    auto prefab = ResourceManager::LoadPrefab(path);
    if (!prefab) return nullptr;
    vr::SceneObject* fx = prefab->instantiate(&transform());
    // Puts the effect at the player's origin, whatever offset the prefab was saved with; as a
    // child it then moves along.
    fx->transform().setPosition(transform().position());
    if (!fx->getComponent<DelayDestroy>()) fx->addComponent<DelayDestroy>();
    return fx;
}

void PlayerEntity::PlaySound(const char* name, float volume) const {
    RunnerSound::Play(mBattleController(), name, transform().position(), volume);
}

void PlayerEntity::Vibrate(int pattern) {
    const GameSetting* setting = GameSetting::Active();
    // The pattern is a HapticType passed as a number; nothing is played without an active setting
    // or with vibration off.
    if (setting && setting->vibration()) vr::Haptics::play(static_cast<vr::HapticType>(pattern));
}

// ---- speed and track

void PlayerEntity::setSpeed(float value) {
    // Stored in each case, but passed on only while the mover has a speed. A health change during
    // a stop thus does not set the track going; the new speed waits for ContinueMove.
    m_Speed = value;
    // The mover re-times its tween keeping the distance; scaling its time as well would
    // apply the change twice.
    if (vr::PathMover* mover = m_Mover.get(); mover && mover->speed != 0) mover->setSpeed(value);
}

void PlayerEntity::InputActionSign(int sign) {
    // After OnWinStep has marked the win, other signs are dropped, so a late hit or press cannot
    // replace it.
    if (m_WinGiven && sign != MActionStateType::win) return;
    RoleEntity::InputActionSign(sign);
}

// Begins the track from its start, while ContinueMove goes on from where StopMove paused. The
// speed is written before playing, so the run begins with the one that fits the present health.
void PlayerEntity::StartMove() {
    SetMoveVec({0, 0, 1});
    if (vr::SceneObject* smoke = smokeFX.get(); smoke && !smoke->activeSelf()) smoke->setActive(true);
    if (vr::PathMover* mover = m_Mover.get()) {
        mover->speed = m_Speed;
        mover->playFromStart();
    }
}

void PlayerEntity::ContinueMove() {
    SetMoveVec({0, 0, 1});
    if (vr::PathMover* mover = m_Mover.get()) {
        // StopMove set the mover to 0, so the speed has to be given back; m_Speed includes health
        // changes made during the stop.
        mover->setSpeed(m_Speed);
        mover->resume();
    }
}

void PlayerEntity::StopMove() {
    RoleEntity::StopMove();
    SetMoveVec(vr::Vector3(0.f));
    // Both the smoothed and the wished sideways speed are cleared, or the player would drift on
    // when steering is possible again.
    m_CurValue = 0;
    m_MoveHor = vr::Vector3(0.f);
    if (vr::SceneObject* smoke = smokeFX.get()) smoke->setActive(false);
    if (ZRoleAnim* a = anim()) a->Idle();
    if (vr::PathMover* mover = m_Mover.get()) {
        mover->setSpeed(0);
        mover->pause();
    }
}

void PlayerEntity::Move(vr::Vector3 vec, float moveSpeed) {
    const float length = glm::length(vec);
    // Only the direction of the vector counts: {0, 0, 3} at speed 5 becomes {0, 0, 5}. A zero
    // vector is kept apart because it cannot be normalised.
    SetMoveState(length > 0 ? vec / length * moveSpeed : vr::Vector3(0.f), moveSpeed);
    vr::Vector3 local = transform().localPosition();
    if (local.z != 0) {
        // Progress along the track belongs to the mover above, so a local offset along it is
        // removed.
        local.z = 0;
        transform().setLocalPosition(local);
    }
}

// ---- steering

bool PlayerEntity::CanSteer() const {
    const ActionState* action = curAction();
    if (!action) return false;
    const int id = action->stateId();
    // In other actions, such as attack or grab, input is ignored and Steer does not run.
    return id == MActionStateType::idle || id == MActionStateType::run || id == MActionStateType::fever;
}

void PlayerEntity::OptMove(vr::Vector3 vec) {
    if (curTargetEnemy() || !CanSteer()) return;
    // Only the wish is stored here; Steer eases towards it and moves the player.
    m_MoveHor = vec * moveHorFactor;
    ZRoleCtrl* model = rc();
    if (!model) return;
    vr::Transform& t = model->transform();
    // The turn builds up call by call up to the limit: at 55 degrees another 10 ends at 60.
    SetYaw(t, std::clamp(YawOf(t) + vec.x * rotateFactor, -kMaxYaw, kMaxYaw));
}

// Clears the wish alone, so the sideways speed fades out in Steer instead of stopping dead.
void PlayerEntity::OptStop() { m_MoveHor = vr::Vector3(0.f); }

// Once per level, except at the boss without a hammer, where every press swings.
void PlayerEntity::OptAttack() {
    if (const BossEntity* boss = curTargetBoss(); boss && !boss->dead() && !hammer()) {
        InputActionSign(MActionStateType::attack);
        return;
    }
    // The hammer's own delayed strike sets this flag too, so a late press does not give a second
    // blow.
    if (m_Hitted) return;
    InputActionSign(MActionStateType::winHit);
    m_Hitted = true;
}

void PlayerEntity::StopMoveHor() {
    if (vr::Rigidbody* body = rigidbody()) {
        vr::Vector3 v = body->velocity();
        body->setVelocity({0, v.y, v.z});
    }
}

float PlayerEntity::runwayRange() const {
    const MBattleController* controller = mBattleController();
    const MBattle3DScene* scene = controller ? controller->mBattle3DScene() : nullptr;
    // Half the lane's width: Steer keeps x between minus and plus this value, which is 2 without a
    // scene.
    return scene ? scene->runwayRange : 2.f;
}

void PlayerEntity::Steer() {
    // Takes a fixed share of the gap each frame. With a wish of 10 and horLerpSpeed 0.05 the speed
    // is 0.5 after one frame and 0.975 after two.
    m_CurValue += (m_MoveHor.x - m_CurValue) * horLerpSpeed;
    vr::Vector3 local = transform().localPosition();
    const float range = runwayRange();
    const float x = std::clamp(local.x + vr::Time::deltaTime() * m_CurValue, -range, range);
    if (x != local.x) {
        local.x = x;
        transform().setLocalPosition(local);
    }
    ZRoleCtrl* model = rc();
    if (model && m_MoveHor.x == 0) {
        vr::Transform& t = model->transform();
        const float yaw = YawOf(t);
        // The model swings back by a tenth per frame, 30 to 27 to 24.3. Shrinking alone would take
        // very long to reach zero, so the last hundredth of a degree is cut off.
        if (yaw != 0) SetYaw(t, std::abs(yaw) < 0.01f ? 0.f : yaw * (1 - kYawReturn));
    }
}

bool PlayerEntity::inStay() const { return ctrlMoveVec() == vr::Vector3(0.f); }

// ---- frame and physics step

void PlayerEntity::update() {
    RoleEntity::update();
    if (CanSteer()) Steer();
    // Set in OnWinParepare: from then on fever stops draining and the model is no longer held at
    // its standing place.
    if (achieved) return;
    // A full bar lasts m_FeverTime seconds: with 5 s, a frame of 0.02 s takes 0.004. A time of 0
    // ends fever at once instead of dividing by it. Progress gathered outside fever does not
    // drain.
    if (m_Fever) UpdateFever(m_FeverTime > 0 ? m_FeverProgress - vr::Time::deltaTime() / m_FeverTime : 0.f);
    if (ZRoleCtrl* model = rc()) {
        // Undoes any shift of the model inside the player, so that it stays where the collider is.
        const vr::Vector3 stand(0, model->rcStandPosY, 0);
        if (model->transform().localPosition() != stand) model->transform().setLocalPosition(stand);
    }
}

void PlayerEntity::fixedUpdate() {
    if (achieved) return;
    StepJumpAndFall();
}

// Watches a jump begun by Launch and does the fall itself. While the height still grows by more
// than 0.001 per step the player counts as rising; the first step without such growth starts the
// fall.
void PlayerEntity::StepJumpAndFall() {
    vr::Vector3 local = transform().localPosition();
    if (inJump && local.y > 0) {
        if (local.y - m_OldPosY > 0.001f)
            local.z = 0;
        else if (!m_InFalling)
            setInFalling(true);
    }
    // Also runs in the step that has just started the fall. At fallSpeed 4 a step of 0.02 s lowers
    // the player by 0.08, so from a height of 0.05 it lands, is set to 0, and jump and fall both
    // end.
    if (m_InFalling) {
        local.y -= fallSpeed * vr::Time::fixedDeltaTime();
        local.z = 0;
        if (local.y < 0) {
            local.y = 0;
            setInFalling(false);
            inJump = false;
        }
    }
    if (local != transform().localPosition()) transform().setLocalPosition(local);
    // Taken after the fall's own change, so the next step compares with the height really set.
    m_OldPosY = local.y;
}

void PlayerEntity::setInFalling(bool falling) {
    m_InFalling = falling;
    if (ZRoleAnim* a = anim()) a->SetAnimatorBool("Fall", falling);
}

// ---- fever

void PlayerEntity::UpdateFever(float value) {
    // Takes the new total as a share from 0 to 1. Reaching 1 starts fever and reaching 0 ends it;
    // values between are only stored. So 0.9 plus 0.2 is cut to 1 and starts it, and it then stays
    // on while draining through 0.5 down to 0.
    value = std::clamp(value, 0.f, 1.f);
    m_FeverProgress = value;
    if (value <= 0) {
        m_Fever = false;
        ShowFeverFX(false);
        return;
    }
    if (value < 1) return;
    // Counts the change into fever, so filling the bar again while fever is on adds nothing to the
    // record.
    if (!m_Fever)
        if (MBattleController* controller = mBattleController()) ++controller->runRecord().feverFills;
    m_Fever = true;
    // The sparkles come a moment later, and only if the fever is still on by then.
    vr::Handle<PlayerEntity> self(this);
    DoActionDelay::DelayAction(kFeverFxDelay, [self] {
        PlayerEntity* player = self.get();
        if (!player || !player->m_Fever) return;
        player->ShowFeverFX(true);
        player->PlaySound("sound_fever", 0.5f);
    });
}

void PlayerEntity::ShowFeverFX(bool show) {
    for (const auto& fx : feverFX)
        if (vr::SceneObject* o = fx.get()) o->setActive(show);
}

// ---- damage

void PlayerEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
    // The role's version routes through the buff overload below, which gives the sign.
    RoleEntity::ReceiveDamage(attacker, damage);
}

void PlayerEntity::ReceiveDamage(BattleBuffDamage& lifeTimeDamage) {
    RoleEntity::ReceiveDamage(lifeTimeDamage);
    // A won run stays won: the by-hit sign would replace the pending win sign and let the
    // die transition in.
    if (!win()) InputActionSign(MActionStateType::byHit);
}

bool PlayerEntity::win() const {
    const ActionState* action = curAction();
    // Looks at the state the machine is in; m_WinGiven, by contrast, tells that the win sign was
    // given.
    return action && action->stateId() == MActionStateType::win;
}

bool PlayerEntity::fail() const {
    const ActionState* action = curAction();
    // A dead player counts as failed whatever action is still current.
    return dead() || (action && action->stateId() == MActionStateType::fail);
}

// ---- contacts

void PlayerEntity::onTriggerEnter(vr::Collider& other) { OnTriggerEnemy(other); }

void PlayerEntity::onCollisionEnter(const vr::Collision& collision) {
    // The player's collider is solid, so obstacles arrive as collisions and triggers through
    // onTriggerEnter; both take the same way from here.
    if (vr::Collider* other = collision.collider()) OnTriggerEnemy(*other);
}

bool PlayerEntity::InFront(vr::Vector3 pos, float d) const { return transform().inverseTransformPoint(pos).z > d; }

void PlayerEntity::OnTriggerEnemy(vr::Collider& col) {
    // Other layers are ignored here; pickups, for one, handle their contact themselves.
    const int layer = col.gameObject()->layer();
    if (layer == MBattleController::layerEnemy())
        MeetEnemy(col);
    else if (layer == MBattleController::layerBlock())
        MeetBlock(col);
    else if (layer == MBattleController::layerBoss())
        MeetBoss(col);
    else if (layer == MBattleController::layerHammer())
        MeetHammer(col);
}

void PlayerEntity::MeetEnemy(vr::Collider& col) {
    // One enemy at a time: while a target is set, further enemies are passed over.
    if (curTargetEnemy() || !InFront(col.transform().position(), kEnemyFront)) return;
    EnemyEntity* enemy = col.gameObject()->getComponentInParent<EnemyEntity>();
    if (!enemy || enemy->dead()) return;
    if (m_Fever) {
        enemy->ReceiveDeadlyDamage(this);
        PlayHitFX();
    } else {
        // Both sides know each other before the attack sign is given, so the attack has its target
        // from the start.
        setCurTargetEnemy(enemy);
        enemy->setCurTargetPlayer(this);
        InputActionSign(MActionStateType::attack);
    }
    StopMoveHor();
}

void PlayerEntity::MeetBlock(vr::Collider& col) {
    if (!InFront(col.transform().position(), kBlockFront)) return;
    BlockEntity* block = col.gameObject()->getComponentInParent<BlockEntity>();
    if (m_Fever) {
        if (block) block->GetHit(this);
        PlayHitFX();
    } else if (block && !block->destroyed()) {
        // A newly met block replaces the previous target, whereas MeetEnemy keeps its first.
        setCurTargetBlock(block);
        InputActionSign(MActionStateType::attack);
    }
}

void PlayerEntity::MeetBoss(vr::Collider& col) {
    if (curTargetBoss()) return;
    BossEntity* boss = col.gameObject()->getComponentInParent<BossEntity>();
    if (!boss) return;
    // Set early, because the check above and the label update in UpdateHealth both go by it.
    m_CurTargetBoss = boss;
    boss->setCurTargetPlayer(this);
    // The fight uses hit points made from the health reached on the track: 0.75 becomes 75.
    m_Hp = weight();
    UpdateFever(0);
    vr::Log::warning("遇到boss");
    if (ZRoleCtrl* model = rc()) model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    MBattleController* controller = mBattleController();
    IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr;
    if (listener) listener->OnTriggerBoss();
    SettleInLane();
    if (listener) listener->HidePlayerInfo(this);
}

// The fight or the blow is on the spot: the track stops and the player settles in the lane's
// centre.
void PlayerEntity::SettleInLane() {
    // Has to come first, as it clears the steering that would otherwise pull against the glide to
    // the centre.
    StopMove();
    vr::Vector3 centre = transform().localPosition();
    centre.x = 0;
    transformAnim()->MoveTo(&transform(), centre, kBossMoveTime, nullptr, true);
}

void PlayerEntity::MeetHammer(vr::Collider& col) {
    if (hammer()) return;
    // Kept before the sign is given; from now on OptAttack strikes once instead of swinging at the
    // boss with each press.
    m_Hammer = &col.transform();
    // Grabbing ends fever, so the grab sign is taken.
    UpdateFever(0);
    SettleInLane();
    InputActionSign(MActionStateType::grab);
    // A hammer held and never struck would hold the run for ever: it strikes by itself.
    vr::Handle<PlayerEntity> self(this);
    DoActionDelay::DelayAction(kHammerSelfStrike, [self] {
        PlayerEntity* player = self.get();
        const ActionState* action = player ? player->curAction() : nullptr;
        // If a press has already struck, the action is no longer grab and this late call does
        // nothing.
        if (!action || action->stateId() != MActionStateType::grab) return;
        player->m_Hitted = true;
        player->InputActionSign(MActionStateType::winHit);
    });
    transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    if (ZRoleCtrl* model = rc()) model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    MBattleController* controller = mBattleController();
    if (IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr)
        listener->OnTriggerBoss();
}

vr::Vector3 PlayerEntity::GetHitPos() const { return transform().transformPoint(hitPosOffset); }

void PlayerEntity::PlayHitFX() {
    if (auto prefab = ResourceManager::LoadPrefab(kHitFX)) {
        // Made without a parent, so it stays where the blow fell while the player runs on. Sound
        // and vibration follow even when the prefab is absent.
        vr::SceneObject* fx = prefab->instantiate(nullptr);
        if (!fx->getComponent<DelayDestroy>()) fx->addComponent<DelayDestroy>();
        fx->transform().setPosition(GetHitPos());
    }
    PlaySound("sound_hit", 0.4f);
    Vibrate(static_cast<int>(vr::HapticType::HeavyImpact));
}

void PlayerEntity::OnKillEnemy(EnemyEntity* enemy) {
    if (!enemy) return;
    // Heavier enemies give more: a base of 0.2 and a weight of 50 add 0.1. Kills and blocks also
    // count during fever and so prolong it.
    UpdateFever(m_FeverProgress + m_KillEnemyAddFeverBase * enemy->weight() / 100);
    ++attackCount;
}

void PlayerEntity::OnHitBlock(BlockEntity* block) {
    if (!block) return;
    UpdateFever(m_FeverProgress + m_HitBlockAddFeverBase * block->weight / 100);
    ++attackCount;
}

void PlayerEntity::OnGetItem(ItemEntity* item) {
    if (!item) return;
    GameDebug::Log("捡到：" + item->gameObject()->name());
    if (item->value < 0) {
        const float now = static_cast<float>(vr::Time::time());
        // Time runs from the last bad item that counted, so ignored ones do not extend the pause.
        // With an interval of 0.5, bad items at 1.0, 1.3 and 1.6 s count the first and the third.
        if (now - m_LastGetBadItemTime < minGetBadItemInterval) return;
        m_LastGetBadItemTime = now;
    }
    UpdateHealth(m_HealthValue + item->value, false);
    // Unlike kills, items leave a running fever alone. The item's value is used with its sign, as
    // for health.
    if (!m_Fever) UpdateFever(m_FeverProgress + m_GetItemAddFeverBase * item->value);
}

void PlayerEntity::OnWinStep(int multi, WinStepTrigger* trigger, const char* end) {
    // A fallen player stays fallen.
    if (fail()) return;
    MBattleController* controller = mBattleController();
    // Only a higher step pays, and it pays in full: steps 2 and then 3 add 20 and 30 coins, 50
    // together. Without a trigger the multiple is kept but no coins are given. The win itself is
    // signalled in either case.
    if (m_Multi < multi) {
        m_Multi = multi;
        GameDebug::Log(StringFormat::Format("获得:{0}倍奖励", multi));
        if (trigger) {
            Vibrate(static_cast<int>(vr::HapticType::Success));
            PlayCoinAnim(multi * 10, transform().position());
            if (controller) controller->runRecord().coins += multi * 10;
        }
    }
    InputActionSign(MActionStateType::win);
    m_WinGiven = true;
    // The caller's own reason comes first; otherwise a trigger means "step" and none means "boss".
    if (controller) controller->RecordEnd(end ? end : trigger ? "step" : "boss", true);
    if (TestingObjs* testing = controller ? controller->testingObjs() : nullptr)
        testing->ShowWinFX(transform().position());
}

void PlayerEntity::PlayCoinAnim(int num, vr::Vector3 position) {
    if (num > 0) startRoutine(CoinRoutine(num, position));
}

vr::Routine PlayerEntity::CoinRoutine(int num, vr::Vector3 position) {
    for (int i = 0; i < num; ++i) {
        auto prefab = ResourceManager::LoadPrefab(kGoldCoin);
        if (!prefab) continue;
        // Coins hang under the player's parent, so steering and jumping do not drag them along.
        vr::SceneObject* coin = prefab->instantiate(transform().parent());
        coin->transform().setPosition(position);
        vr::Random& random = GameRandom();
        const vr::Vector3 burst = position + vr::Vector3(random.range(-1.25f, 1.25f), 2, random.range(-1.25f, 1.25f));
        const vr::Vector3 away = position + vr::Vector3(random.range(-2, 2), 10, random.range(-2, 2));
        const float hover = random.range(0.1f, 0.22f);
        auto* tween = coin->addComponent<ZTransformAnim>();
        // The callbacks run later, when coin or player may be gone, so they hold handles and check
        // them.
        vr::Handle<vr::SceneObject> coinHandle(coin);
        vr::Handle<PlayerEntity> self(this);
        tween->MoveTo(&coin->transform(), burst, 0.8f, [coinHandle, self, away, hover] {
            // Each coin waits its own random time at the top of its burst, so the group breaks up
            // before flying off; the last move destroys the coin.
            DoActionDelay::DelayAction(hover, [coinHandle, self, away] {
                vr::SceneObject* c = coinHandle.get();
                if (!c || !self) return;
                vr::Handle<vr::SceneObject> fly(c);
                if (auto* tween = c->getComponent<ZTransformAnim>())
                    tween->MoveTo(&c->transform(), away, 1.f, [fly] {
                        if (vr::SceneObject* done = fly.get()) done->destroy();
                    });
            });
        });
        // Waits a frame after coins 0, 5, 10 and so on, which spreads 30 coins over several frames
        // instead of making them in one.
        if (i % 5 == 0) co_await vr::nextFrame();
    }
}

void PlayerEntity::OnWinParepare() {
    // Ends the per-frame fever and model handling in update and the jump handling in fixedUpdate.
    achieved = true;
    MBattleController* controller = mBattleController();
    if (IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr)
        listener->HidePlayerInfo(this);
}

// ---- helpers

ZRoleAnim* PlayerEntity::anim() const {
    // Depends on the status, so a parameter set through this reaches one model and not the hidden
    // ones.
    ZRoleCtrl* model = rc();
    return model ? model->zRoleAnim() : nullptr;
}

MBattleController* PlayerEntity::mBattleController() const {
    // Searched again while nothing is found, so a call made before the player is under a
    // controller does no lasting harm.
    if (!m_BattleContorller) {
        m_BattleContorller = gameObject()->getComponentInParent<MBattleController>();
    }
    return m_BattleContorller.get();
}

void PlayerEntity::setCurTargetEnemy(EnemyEntity* enemy) { m_CurTargetEnemy = enemy; }
void PlayerEntity::setCurTargetBlock(BlockEntity* block) { m_CurTargetBlock = block; }

void PlayerEntity::Launch(vr::Vector3 dir, float power, float attenuation) {
    // Puts StepJumpAndFall on watch; the push below gives the rise, and the fall is done there.
    inJump = true;
    beginJumpTime = static_cast<float>(vr::Time::time());
    if (ZTranslateAnim* t = translateAnim()) t->AddMomentaryForce({dir, power, attenuation});
}

ZTranslateAnim* PlayerEntity::translateAnim() {
    if (!m_TranslateAnim) {
        auto* translate = gameObject()->addComponent<ZTranslateAnim>();
        // The player's body is kinematic, so the push is set not to work through a rigid body.
        translate->setIsRigidBody(false);
        m_TranslateAnim = translate;
    }
    return m_TranslateAnim.get();
}

ZTransformAnim* PlayerEntity::transformAnim() {
    if (!m_ZTransformAnim) m_ZTransformAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_ZTransformAnim.get();
}
