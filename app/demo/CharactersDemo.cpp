/*
 * Takes dressed models through scripted animation steps and judges each step by the animator's
 * state and the events the probe heard. start() turns the lanes into walks, and lateUpdate() then
 * advances each walk by at most one stage a frame: applied, reached, finished. Walks move at their
 * own pace but add to the same tallies of played, missed and faulty steps, which Report() writes
 * out every frame.
 */
#include "app/demo/CharactersDemo.h"

#include <algorithm>
#include <cmath>

#include "app/demo/CharactersProbe.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/role/GenFXActionEvent.h"
#include "game/role/PlayAudioActionEvent.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleSkin.h"

VR_REGISTER_COMPONENT(CharactersDemo);

namespace {
constexpr float kReachWithin = 1.f; // seconds a state may take to start playing
constexpr float kFrameSlack = 0.05f;

// The next state counts as well, so a step is reached once the change to its state begins, and a
// one-shot lasts until its state is neither current nor next.
bool Showing(const vr::Animator& a, int layer, const std::string& state) {
    return a.currentStateName(layer) == state || a.nextStateName(layer) == state;
}
} // namespace

// Only the configured fields are copied. A Walk owns its events through unique_ptr and cannot be
// copied, so the copy starts with no walks and empty tallies.
CharactersDemo::CharactersDemo(const CharactersDemo& other)
    : vr::Component(other), lanes(other.lanes), showTime(other.showTime) {}

// Defined here because destroying the unique_ptr members needs the full event types, which the
// header only declares.
CharactersDemo::~CharactersDemo() = default;

void CharactersDemo::Describe(vr::TypeBuilder<CharactersDemo>& t) {
    t.field("lanes", &CharactersDemo::lanes);
    t.field("showTime", &CharactersDemo::showTime);
}

const std::vector<std::string>& CharactersDemo::PlayerAnchors() {
    static const std::vector<std::string> anchors{"HammerPos", "WeightliftPos", "VitalCapacityPos"};
    return anchors;
}

void CharactersDemo::start() {
    for (const auto& lane : lanes) Dress(lane);
    Report();
}

// Gives the lane's role its skin, a probe on the new model, the prop in its anchor.
void CharactersDemo::Dress(const CharactersLane& lane) {
    ZRoleCtrl* rc = lane.role.get();
    if (!rc) return;
    rc->InitSkin(lane.skinIndex);
    vr::SceneObject* model = rc->Model();
    // A lane without a role or model adds no walk, so the reported "models" can be lower than the
    // number of lanes.
    if (!model) return;
    Walk walk;
    walk.model = model->name();
    walk.role = vr::Handle<ZRoleCtrl>(rc);
    walk.probe = vr::Handle<CharactersProbe>(model->addComponent<CharactersProbe>());
    walk.script = lane.family ? &CharactersStep::FamilyScript() : &CharactersStep::PlayerScript();
    if (!lane.family) {
        for (const auto& anchor : PlayerAnchors())
            if (!ZRoleSkin::FindInChild(&model->transform(), anchor)) m_AnchorsMissing.push_back(walk.model + ":" + anchor);
        // The effect and the sound are made together, for player lanes only, so FeedActionEvents()
        // needs to test just the effect before using both.
        walk.fx = std::make_unique<GenFXActionEvent>(rc, rc->actionsFxParam.lightAttack,
                                                     [this](vr::SceneObject*) { ++m_FxSpawned; });
        walk.sound = std::make_unique<PlayAudioActionEvent>(rc, rc->actionsAudioParam.lightAttack);
    }
    if (vr::Transform* prop = lane.prop.get()) {
        if (vr::SceneObject* anchor = ZRoleSkin::FindInChild(&model->transform(), lane.propAnchor)) {
            prop->setParent(&anchor->transform(), false);
            // The prop's own local position and rotation are overwritten, so an offset set on it
            // beforehand is lost.
            prop->setLocalPosition(vr::Vector3(0.f));
            prop->setLocalRotation(vr::Quaternion(1, 0, 0, 0));
        } else {
            m_AnchorsMissing.push_back(walk.model + ":" + lane.propAnchor);
        }
    }
    m_Walks.push_back(std::move(walk));
}

void CharactersDemo::lateUpdate() {
    const double now = vr::Time::time();
    if (now >= showTime)
        for (auto& walk : m_Walks) Advance(walk, now);
    Report();
}

void CharactersDemo::Advance(Walk& walk, double now) {
    ZRoleCtrl* rc = walk.role.get();
    ZRoleAnim* anim = rc ? rc->zRoleAnim() : nullptr;
    vr::Animator* animator = anim ? anim->animator() : nullptr;
    // An unfinished walk whose role or animator is gone stays on its step, which keeps
    // "scriptDone" false.
    if (!animator || walk.step >= walk.script->size()) return;
    const CharactersStep& step = (*walk.script)[walk.step];
    // Applying takes a frame of its own: the state is first looked at on the next call, after the
    // animator has had a chance to react.
    if (!walk.applied) {
        walk.applied = true;
        walk.reached = false;
        walk.startedAt = now;
        // Marks where this step's events begin in the probe's list, so CheckEvents() skips those
        // of earlier steps.
        walk.heardBefore = walk.probe ? walk.probe->heard().size() : 0;
        Apply(walk, step);
        return;
    }
    FeedActionEvents(walk, step);
    const bool showing = Showing(*animator, step.layer, step.expect);
    if (!walk.reached) {
        if (showing) {
            walk.reached = true;
            walk.reachedAt = now;
        } else if (now - walk.startedAt > kReachWithin) {
            Finish(walk, step, false);
        }
        return;
    }
    // With a dwell of 0.6, a state reached at 5.0 s finishes on the first frame at 5.6 s or later,
    // even if the figure has left the state by then. With the default of -1 the step ends when the
    // state stops showing.
    const bool done = step.dwell >= 0 ? now - walk.reachedAt >= step.dwell : !showing;
    if (done) Finish(walk, step, true);
}

void CharactersDemo::Apply(Walk& walk, const CharactersStep& step) {
    ZRoleAnim* anim = walk.role->zRoleAnim();
    // Set before the parameter below, so the animator already has the value when the trigger is
    // seen: TestingType is 0.5 before Testing fires, for instance.
    if (!step.floatParam.empty()) anim->SetAnimatorFloat(step.floatParam, step.floatValue);
    switch (step.kind) {
    case CharactersStep::Kind::State: anim->SetAnimatorInteger(step.param, int(step.value)); break;
    case CharactersStep::Kind::Trigger: anim->SetAnimatorTrigger(step.param); break;
    case CharactersStep::Kind::Flag: anim->SetAnimatorBool(step.param, step.value != 0.f); break;
    case CharactersStep::Kind::Play: anim->PlayAnim(ActionType(int(step.value))); break;
    }
    // Both events start over with each light attack, before FeedActionEvents() passes them
    // progress from the beginning again.
    if (step.expect == "LightAttack") {
        if (walk.fx) walk.fx->Reset();
        if (walk.sound) walk.sound->Reset();
    }
}

// The light attack's effect and sound fire as the attack's progress passes their times.
void CharactersDemo::FeedActionEvents(Walk& walk, const CharactersStep& step) {
    if (step.expect != "LightAttack" || !walk.fx) return;
    vr::Animator* animator = walk.role->zRoleAnim()->animator();
    // During the change into the attack, the current state is still the previous one, and its
    // normalized time would be taken for the attack's progress.
    if (!animator || !animator->isCurrentState(0, "LightAttack")) return;
    const float progress = std::clamp(animator->normalizedTime(0), 0.f, 1.f);
    walk.fx->Update(progress);
    walk.sound->Update(progress);
}

void CharactersDemo::Finish(Walk& walk, const CharactersStep& step, bool played) {
    if (played) ++m_Played;
    else m_Missed.push_back(walk.model + ":" + step.action);
    // Missed steps are checked too, so one step can appear both in the missed list and among the
    // order faults.
    CheckEvents(walk, step);
    ++walk.step;
    // Clearing this makes the next Advance() call apply the following step.
    walk.applied = false;
}

// The step's expected events must all have come, in order, and the first on time.
void CharactersDemo::CheckEvents(const Walk& walk, const CharactersStep& step) {
    const bool sick = walk.model == "Sick";
    // With sickOnly set, the events are asked only of the model named "Sick"; other figures still
    // play the step.
    if (step.events.empty() || (step.sickOnly && !sick) || !walk.probe) return;
    const auto& heard = walk.probe->heard();
    size_t next = 0;
    double firstAt = -1;
    // Matches in order and passes over other events. Expecting OnGrab then OnRelease, the list
    // OnGrab, OnHit, OnRelease passes, while OnRelease, OnGrab matches only OnGrab and is reported
    // as lacking OnRelease.
    for (size_t i = walk.heardBefore; i < heard.size() && next < step.events.size(); ++i)
        if (heard[i].name == step.events[next]) {
            if (next == 0) firstAt = heard[i].time - walk.startedAt;
            ++next;
        }
    const std::string where = walk.model + ":" + step.action;
    // At most one fault is noted per step, a missing event before a badly timed one. A
    // firstEventAt of 0.5 accepts about 0.45 to 0.55 s; firstEventBy has no slack.
    if (next < step.events.size()) m_OrderFaults.push_back(where + " lacks " + step.events[next]);
    else if (step.firstEventAt >= 0 && std::abs(firstAt - step.firstEventAt) > kFrameSlack)
        m_OrderFaults.push_back(where + " sent " + step.events[0] + " at " + std::to_string(firstAt));
    else if (step.firstEventBy >= 0 && firstAt > step.firstEventBy)
        m_OrderFaults.push_back(where + " sent " + step.events[0] + " late, at " + std::to_string(firstAt));
}

void CharactersDemo::Report() {
    auto& r = vr::Engine::current().report()["characters"];
    std::map<std::string, int> events;
    // Starting every known name at 0 makes events that never came visible in the report. The
    // totals are recounted from the probes each time, so repeated calls do not add up.
    for (const auto& name : CharactersProbe::EventNames()) events[name] = 0;
    // Stays true when there are no walks at all.
    bool done = true;
    for (const auto& walk : m_Walks) {
        if (walk.probe)
            for (const auto& h : walk.probe->heard()) ++events[h.name];
        done = done && walk.step >= walk.script->size();
    }
    r["models"] = int(m_Walks.size());
    r["actionsPlayed"] = m_Played;
    r["actionsMissed"] = m_Missed;
    r["events"] = events;
    r["eventOrderFaults"] = m_OrderFaults;
    r["anchorsMissing"] = m_AnchorsMissing;
    r["fxSpawned"] = m_FxSpawned;
    auto* audio = vr::AudioSystem::current();
    r["soundsPlayed"] = audio ? audio->totalPlays() : 0;
    r["scriptDone"] = done;
}
