/*
 * Builds the two step lists that CharactersDemo plays. Small helpers each fill in one kind of step
 * and leave the remaining fields at their defaults, so a list entry names only what matters to it.
 * The order of entries counts, because parameters set by one step stay on the animator for the
 * next.
 */
#include "app/demo/CharactersStep.h"

namespace {
using K = CharactersStep::Kind;

// A holding step: it is watched for the given dwell. The integer travels as a float, and
// CharactersDemo::Apply() casts it back.
CharactersStep state(const char* action, int value, const char* expect, float dwell) {
    CharactersStep s;
    s.action = action;
    s.param = "State";
    s.value = float(value);
    s.expect = expect;
    s.dwell = dwell;
    return s;
}

// A one-shot: dwell stays at -1, so the step lasts until its state has stopped showing. The
// expected state's name is also the report's name for the step.
CharactersStep trigger(const char* trigger, const char* expect, std::vector<std::string> events = {}) {
    CharactersStep s;
    s.action = expect;
    s.kind = K::Trigger;
    s.param = trigger;
    s.value = 1;
    s.expect = expect;
    s.events = std::move(events);
    return s;
}

CharactersStep typed(const char* trigger, const char* typeParam, float type, const char* expect,
                     std::vector<std::string> events = {}) {
    // The leading :: is needed because the parameter named trigger hides the function. The type
    // goes into the float field, which Apply() sets before firing the trigger.
    CharactersStep s = ::trigger(trigger, expect, std::move(events));
    s.floatParam = typeParam;
    s.floatValue = type;
    return s;
}

// Switching a flag off is a step as well: "Land" clears Fall and expects Idle. The layer says
// where the state is looked for, so Unwell and Well are watched on layer 1.
CharactersStep flag(const char* action, const char* param, bool on, const char* expect, int layer, float dwell) {
    CharactersStep s;
    s.action = action;
    s.kind = K::Flag;
    s.param = param;
    s.value = on ? 1.f : 0.f;
    s.expect = expect;
    s.layer = layer;
    s.dwell = dwell;
    return s;
}

CharactersStep play(ActionType type) {
    CharactersStep s;
    s.action = ActionTypeName(type);
    s.kind = K::Play;
    s.value = float(int(type));
    // The expected state is the action type's name, so the animator state has to carry exactly
    // that name for the step to be reached.
    s.expect = s.action;
    return s;
}

// Takes the step by value and returns the changed copy, so the extra fields can be set inside the
// initializer list.
template <class F>
CharactersStep with(CharactersStep s, F&& change) {
    change(s);
    return s;
}
} // namespace

// Built once, on the first call, and kept for the rest of the run; each Walk holds a pointer to
// its list, so it must not be rebuilt or changed. Some neighbours expect the same state, such as
// Die and Die14: the second sets another State value and is reached at once if Die is still
// showing.
const std::vector<CharactersStep>& CharactersStep::PlayerScript() {
    static const std::vector<CharactersStep> steps = [] {
        std::vector<CharactersStep> s{
            state("Idle", 1, "Idle", 0.6f),
            with(state("Run", 2, "Run", 1.2f),
                 [](CharactersStep& r) {
                     r.floatParam = "RunSpeed";
                     r.floatValue = 1.05f;
                     r.events = {"OnCough"};
                     r.sickOnly = true;
                 }),
            state("FeverRun", 9, "FeverRun", 0.6f),
            state("Die", 5, "Die", 1.3f),
            state("Die14", 14, "Die", 0.3f),
            state("Win", 6, "Win", 1.0f),
            state("Win16", 16, "Win", 0.3f),
            state("WinPrepare", 8, "WinPrepare", 0.5f),
            trigger("Throw", "Throw", {"OnThrow"}),
            state("Defense", 18, "Defense", 0.6f),
            state("HitBySkill01", 19, "HitBySkill01", 0.6f),
            state("Sad", 27, "Sad", 0.6f),
            state("Wound", 28, "Wound", 0.6f),
            state("Idle", 1, "Idle", 0.4f),
            trigger("LightAttack", "LightAttack"),
            trigger("Attack", "Attack"),
            trigger("Hurt", "Hurt"),
            trigger("Happy", "Happy"),
            trigger("Jump", "Jump"),
            trigger("Leisure", "Leisure"),
            with(trigger("Hit", "Hit", {"OnHit"}), [](CharactersStep& h) { h.firstEventAt = 0.5f; }),
            trigger("Grab", "Grab", {"OnGrab", "OnRelease"}),
            trigger("StepCross", "StepCross"),
            trigger("GoUpstairs", "GoUpstairs"),
            typed("FailAction", "FailActionType", 0.f, "FailTrip"),
            typed("FailAction", "FailActionType", 0.5f, "FailJump"),
            typed("Testing", "TestingType", 0.f, "TestLiftPass", {"OnWeightLift", "OnWeightRelease"}),
            typed("Testing", "TestingType", 0.1f, "TestBlowPass"),
            typed("Testing", "TestingType", 0.2f, "TestRunPass"),
            typed("Testing", "TestingType", 0.5f, "TestLiftFail", {"OnWeightLift", "OnWeightRelease"}),
            typed("Testing", "TestingType", 0.6f, "TestBlowFail"),
            with(typed("Testing", "TestingType", 0.7f, "TestRunFail", {"OnFallDown"}),
                 [](CharactersStep& f) { f.firstEventBy = 0.5f; }),
            flag("Fall", "Fall", true, "Fall", 0, 0.6f),
            flag("Land", "Fall", false, "Idle", 0, 0.3f),
            with(flag("Unwell", "Sick", true, "Unwell", 1, 0.6f),
                 [](CharactersStep& u) {
                     // Unwell and Well both set Sick to true; Health, 0 here and 0.5 in the next
                     // step, is what tells them apart.
                     u.floatParam = "Health";
                     u.floatValue = 0.f;
                 }),
            with(flag("Well", "Sick", true, "Well", 1, 0.3f),
                 [](CharactersStep& w) {
                     w.floatParam = "Health";
                     w.floatValue = 0.5f;
                 }),
            play(ActionType::HeavyAttack),
            play(ActionType::Skill01),
        };
        return s;
    }();
    return steps;
}

// None of these steps lists events, so CheckEvents() returns early for the whole family script and
// only the states are judged.
const std::vector<CharactersStep>& CharactersStep::FamilyScript() {
    static const std::vector<CharactersStep> steps{
        state("Idle", 1, "Idle", 0.8f),     state("WalkRight", 20, "WalkRight", 1.0f),
        state("WalkLeft", 21, "WalkLeft", 1.0f), trigger("Attack", "Attack"),
        trigger("Hurt", "Hurt"),            state("Idle", 1, "Idle", 0.4f),
        state("Die", 5, "Die", 1.0f),       state("Die14", 14, "Die", 0.3f),
        state("Idle", 1, "Idle", 0.5f),
    };
    return steps;
}
