/*
 * Plays the runner by itself, through simulated touches and the pad's attack callback. Each update
 * ages the frame counters and steps a behaviour tree with branches for starting, attacking,
 * steering and lifting the finger. Steering goes from SteerFrame to Target, which plans a sideways
 * place, and on to FingerStep, which turns the distance into finger travel. The level, pad and
 * view of the track are cached between frames, and the view is dropped when a new level takes
 * over.
 */
#include "game/runner/AutoplayBot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "game/battle/ActionState.h"
#include "game/runner/BossEntity.h"
#include "game/runner/BotCondition.h"
#include "game/runner/BotResultChooser.h"
#include "game/runner/BotReleaseAction.h"
#include "game/runner/BotStartAction.h"
#include "game/runner/BotSteerAction.h"
#include "game/runner/BotTapAction.h"
#include "game/runner/JoyPadDesktopInput.h"
#include "game/runner/JoyPadEvent.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/StartButton.h"
#include "game/util/BTWaitNode.h"
#include "game/util/LaunchOptions.h"
#include "game/util/SelectorNode.h"
#include "game/util/SequenceNode.h"
#include "game/util/ZBehaviourTree.h"

VR_REGISTER_COMPONENT(AutoplayBot);

namespace {
// Steering: the player should close on the route's place within this time, no faster than
// the top sideways speed; the finger leads the player's own smoothing by the given factor.
constexpr float closeSeconds = 0.25f;
constexpr float topSideSpeed = 5.f;
constexpr float leadFactor = 6.f;
constexpr float topRequest = 15.f;
// The finger lifts and starts again nearer the middle before it leaves the screen.
constexpr float edge = 0.08f;
// Frames to wait after a search found nothing to touch, so the search isn't repeated on each
// frame.
constexpr int touchRetryFrames = 15;
constexpr int planEveryFrames = 2;

int StateOf(const PlayerEntity& player) {
    const ActionState* a = player.curAction();
    return a ? a->stateId() : 0;
}
} // namespace

AutoplayBot::AutoplayBot() = default;
// A copy takes the mode flags and builds its own tree: the branch tests capture the bot that made
// them, so a shared tree would act on the original.
AutoplayBot::AutoplayBot(const AutoplayBot& other) : vr::Component(other), idle(other.idle), bad(other.bad) {}
// Defined where ZBehaviourTree is a complete type, as deleting m_Tree requires.
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Describe(vr::TypeBuilder<AutoplayBot>& t) {
    t.field("idle", &AutoplayBot::idle).field("bad", &AutoplayBot::bad);
}

// Built at the first frame, so whoever adds the bot can set its mode first.
void AutoplayBot::start() {
    const LaunchOptions& options = LaunchOptions::instance();
    // Launch options can switch a mode on but not off, so a flag set by whoever added the bot
    // stays.
    if (options.autoplayIdle) idle = true;
    if (options.autoplayBad) bad = true;
    m_Planner.bad = bad;
    // A player chooses on the result screen too; one who never gives input does not.
    if (!idle) BotResultChooser::Ensure();
    BuildTree();
}

void AutoplayBot::BuildTree() {
    m_Tree = std::make_unique<ZBehaviourTree>("AutoplayBot");
    ZBehaviourTree& tree = *m_Tree;
    auto root = std::make_shared<SelectorNode>(tree);
    // Makes one branch: a sequence whose condition guards the actions, hung on the root in the
    // order of the calls.
    auto branch = [&](const char* key, std::function<bool()> test,
                      std::vector<std::shared_ptr<BehaviourTreeNode>> acts) {
        auto seq = std::make_shared<SequenceNode>(tree);
        seq->setKey(key);
        seq->AddConditionNode(std::make_shared<BotCondition>(tree, std::string(key) + "?", std::move(test)));
        for (auto& a : acts)
            seq->AddChildNode(std::move(a));
        root->AddChildNode(seq);
    };
    branch("start", [this] { return WaitingToStart(); },
           {std::make_shared<BTWaitNode>(tree, homeFrames), std::make_shared<BotStartAction>(tree, *this)});
    // An idle bot still starts the level but then gives no attack or steering input.
    if (!idle) {
        branch("attack", [this] { return AttackWanted(); }, {std::make_shared<BotTapAction>(tree, *this)});
        branch("steer", [this] { return LevelRunning(); }, {std::make_shared<BotSteerAction>(tree, *this)});
    }
    // Placed last, so a finger still down is lifted once no earlier branch applies, for example
    // when the player has died.
    branch("release", [this] { return m_Finger.down(); }, {std::make_shared<BotReleaseAction>(tree, *this)});
    tree.SetRootNode(root);
}

void AutoplayBot::update() {
    ++m_Frames;
    if (m_TouchCooldown > 0) --m_TouchCooldown;
    const PlayerEntity* p = player();
    // Counts unbroken frames in the grab; a change of state or a missing player starts it again
    // from 0.
    m_GrabFrames = p && StateOf(*p) == MActionStateType::grab ? m_GrabFrames + 1 : 0;
    // One unit per update, so waits in the tree such as homeFrames are counted in frames.
    if (m_Tree) m_Tree->Update(1);
}

// A disabled bot gets no more updates, so a touch left down would stay held.
void AutoplayBot::onDisable() { m_Finger.Lift(); }

// The run report's "autoplay" counts what every bot of the run did, as it happens.
void AutoplayBot::Count(const char* what) {
    nlohmann::json& out = vr::Engine::current().report()["autoplay"];
    // Writing the mode first also turns a new, null entry into an object, which value() below
    // needs because it throws on null.
    out["mode"] = idle ? "idle" : bad ? "bad" : "play";
    out[what] = out.value(what, 0) + 1;
}

MBattleController* AutoplayBot::controller() {
    MBattleController* c = m_Controller.get();
    if (c && !c->gameEnd()) return c;
    // A replay builds a new level while the old one is still going: take the one not over.
    for (MBattleController* other : vr::Engine::current().scene().findObjectsOfType<MBattleController>())
        if (!other->gameEnd() && other != c) {
            // The old view describes the ended level, so it is emptied and Target scans the new
            // one.
            m_Controller = other;
            m_View = {};
            return other;
        }
    // With no other running level this is the ended controller or null, so callers check for both.
    return c;
}

PlayerEntity* AutoplayBot::player() {
    MBattleController* c = controller();
    return c ? c->me() : nullptr;
}

bool AutoplayBot::WaitingToStart() {
    const MBattleController* c = controller();
    return c && !c->GameStarted() && c->me();
}

bool AutoplayBot::LevelRunning() {
    const MBattleController* c = controller();
    return c && c->state() == BattleController::State_Gaming && c->me() && !c->me()->dead();
}

bool AutoplayBot::AttackWanted() {
    const PlayerEntity* p = LevelRunning() ? player() : nullptr;
    if (!p) return false;
    // This call also fills m_Desktop, which TapAttack later reads without searching.
    if (!desktop() || !m_Desktop->onAttack) return false;
    const int state = StateOf(*p);
    // The hammer waits until the grab has lasted grabFrames updates, and no tap follows once the
    // player has hit.
    if (p->hammer()) return !p->hitted() && state == MActionStateType::grab && m_GrabFrames >= grabFrames;
    const BossEntity* boss = p->curTargetBoss();
    // Limiting this to idle and run avoids tapping again in the middle of a swing.
    return boss && !boss->dead() && (state == MActionStateType::idle || state == MActionStateType::run);
}

JoyPadDesktopInput* AutoplayBot::desktop() {
    if (!m_Desktop) {
        // The HUD's own pad first (the bot rides on the HUD), hidden or not: the pad hides
        // while the attack button shows.
        m_Desktop = gameObject()->getComponentInChildren<JoyPadDesktopInput>(true);
        if (!m_Desktop) m_Desktop = vr::Engine::current().scene().findObjectOfType<JoyPadDesktopInput>(true);
    }
    return m_Desktop.get();
}

void AutoplayBot::TapAttack() {
    JoyPadDesktopInput* d = m_Desktop.get();
    if (!d || !d->onAttack) return;
    ++m_Taps;
    Count("taps");
    d->onAttack();
}

// Returns true when a finger went down. The start button counts as a place to press if orStart is
// set; steering passes false and accepts the pad alone.
bool AutoplayBot::Touch(bool orStart) {
    if (m_TouchCooldown > 0) return false;
    vr::Vector2 at;
    const bool found = BotFinger::FindPoint(
        [orStart](const vr::SceneObject& o) {
            return o.getComponent<JoyPadEvent>() || (orStart && o.getComponent<StartButton>());
        },
        at);
    if (!found) {
        m_TouchCooldown = touchRetryFrames;
        return false;
    }
    m_Finger.Press(at);
    ++m_Touches;
    Count("touches");
    return true;
}

// Null when the finger is up or rests on something other than a pad; SteerFrame then looks for a
// new touch.
JoyPadEvent* AutoplayBot::PadUnderFinger() const {
    const vr::SceneObject* o = m_Finger.down() ? m_Finger.pressed() : nullptr;
    return o ? o->getComponent<JoyPadEvent>() : nullptr;
}

void AutoplayBot::SteerFrame() {
    PlayerEntity* p = player();
    if (!p) return;
    const JoyPadEvent* pad = PadUnderFinger();
    if (!pad) {
        // This frame is spent on the press; movement can begin on the next one.
        Touch(false);
        return;
    }
    const float width = BotFinger::ScreenSize().x;
    const float x = m_Finger.position().x;
    // On a screen 1000 wide the finger lifts below 80 or above 920, and the next frame presses
    // anew.
    if (x < edge * width || x > (1 - edge) * width) {
        m_Finger.Lift();
        return;
    }
    m_Finger.MoveBy({FingerStep(*p, Target(*p), *pad), 0});
}

float AutoplayBot::Target(PlayerEntity& p) {
    const float x = p.transform().localPosition().x;
    MBattleController* c = controller();
    // Until the track has been scanned, the player's own x is the target, which asks for no
    // sideways move.
    if (!m_View.scanned() && (!c || !m_View.Scan(*c))) return x;
    // Planning runs on even frames; odd ones reuse the last target.
    if (m_Frames % planEveryFrames != 0) return m_Target;
    m_View.Refresh();
    BotPlanner::Where where;
    where.s = p.pathMover() ? p.pathMover()->distanceTravelled() : 0.f;
    where.x = x;
    where.range = p.runwayRange();
    where.speed = p.speed();
    // A player without a capsule keeps the default radius of Where.
    if (const auto* capsule = p.gameObject()->getComponent<vr::CapsuleCollider>()) where.radius = capsule->radius();
    m_Target = m_Planner.Plan(m_View.objects(), p, where);
    return m_Target;
}

float AutoplayBot::FingerStep(const PlayerEntity& p, float target, const JoyPadEvent& pad) const {
    // Keeps the division below from a zero factor, and a negative one gives no step either.
    if (p.moveHorFactor <= 0) return 0;
    const float x = p.transform().localPosition().x;
    const float now = p.curValue();
    // A target 1 m away asks for 1 / 0.25 = 4 m/s; from 1.25 m on, the limit of 5 holds.
    const float wanted = std::clamp((target - x) / closeSeconds, -topSideSpeed, topSideSpeed);
    // With 4 wanted and 2 now, the request is 2 + 2 × 6 = 14; from a standstill it would be 24 and
    // is cut to 15.
    const float request = std::clamp(now + (wanted - now) * leadFactor, -topRequest, topRequest);
    const vr::Canvas* canvas = pad.gameObject()->getComponentInParent<vr::Canvas>();
    // Converts the pad's canvas units to finger travel: a request of 14 with factor 5 and scale 2
    // moves the finger 5.6. Without a canvas the scale is 1.
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // The pad reports canvas units; a unit a frame asks moveHorFactor metres a second.
    return request / p.moveHorFactor * scale;
}
