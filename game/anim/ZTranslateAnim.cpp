/*
 * Moves an object on each physics step, by a timed move-to, by summed velocities, or by both in
 * the same step. fixedUpdate runs StepMoveTo first; unless that arrives, ApplyForces then adds up
 * the momentary and continuous velocities. Instances share one static list of step holders: start
 * records the physics step to restore and joins the list, and onDestroy puts that step back when
 * no other holder is left.
 */
#include "game/anim/ZTranslateAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(ZTranslateAnim);

namespace {
// A step longer than ours means someone else changed it: stand still meanwhile.
constexpr float kStepTolerance = 0.0001f;
constexpr float kLiftThreshold = 0.00001f;

bool Finite(const vr::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void ZTranslateAnim::Describe(vr::TypeBuilder<ZTranslateAnim>& t) {
    t.field("curve", &ZTranslateAnim::curve)
        .field("arrivedCheckDistance", &ZTranslateAnim::arrivedCheckDistance)
        .field("m", &ZTranslateAnim::m)
        .field("step", &ZTranslateAnim::step);
}

float ZTranslateAnim::RealTime() { return static_cast<float>(vr::Time::realtimeSinceStartup()); }

void ZTranslateAnim::awake() {
    // The body may sit on a child object; finding one switches body mode on.
    m_RigidBody = vr::Handle<vr::Rigidbody>(gameObject()->getComponentInChildren<vr::Rigidbody>());
    m_IsRigidbody = static_cast<bool>(m_RigidBody);
}

void ZTranslateAnim::setIsRigidBody(bool value) {
    m_IsRigidbody = value;
    // The flag is set even when no body is found: positions then go to the transform, and
    // ApplyForces logs an error instead of setting a velocity.
    if (value && !m_RigidBody)
        m_RigidBody = vr::Handle<vr::Rigidbody>(gameObject()->getComponentInChildren<vr::Rigidbody>());
}

// Kept as they start, so adding one (a knocked body, a flying piece) does not walk the scene.
std::vector<vr::Handle<ZTranslateAnim>>& ZTranslateAnim::StepHolders() {
    static std::vector<vr::Handle<ZTranslateAnim>> holders;
    return holders;
}

std::vector<ZTranslateAnim*> ZTranslateAnim::OtherStepHolders() const {
    auto& holders = StepHolders();
    // Dead or finished holders are dropped from the shared list here, so reading it also tidies
    // it, although the method is const.
    std::erase_if(holders, [](const vr::Handle<ZTranslateAnim>& h) { return !h || !h->m_HoldsStep || h->destroyed(); });
    std::vector<ZTranslateAnim*> out;
    for (const auto& h : holders)
        if (h.get() != this) out.push_back(h.get());
    return out;
}

void ZTranslateAnim::start() {
    // Every holder remembers the step found before the first of them, so whichever goes last
    // puts that one back.
    const auto others = OtherStepHolders();
    // Must be read before the step is changed below. If the first instance finds 0.02, the second
    // copies 0.02 from it and not the 1/60 now in force.
    originalFixedDeltaTime = others.empty() ? vr::Time::fixedDeltaTime() : others.front()->originalFixedDeltaTime;
    vr::Time::setFixedDeltaTime(UseFixedDeltaTime);
    m_HoldsStep = true;
    StepHolders().emplace_back(this);
}

void ZTranslateAnim::onDestroy() {
    if (!m_HoldsStep) return;
    // Cleared first so that this instance is pruned from the shared list by the call below.
    m_HoldsStep = false;
    if (OtherStepHolders().empty()) vr::Time::setFixedDeltaTime(originalFixedDeltaTime);
}

void ZTranslateAnim::AddMomentaryForce(const Force& force) { m_VelocityList.push_back(Force2Velocity(force)); }

void ZTranslateAnim::AddContinuesForce(const Force& force) { m_ContinuesVelocityList.push_back(Force2Velocity(force)); }

Velocity ZTranslateAnim::Force2Velocity(const Force& force) const {
    // Speed is power over mass: power 10 with m = 2 gives 5. The division is done when the force
    // is added, so a later change of m does not affect velocities already listed.
    return Velocity(Velocity::Normalized(force.dir), force.power / Mass(), force.atten);
}

float ZTranslateAnim::Mass() const {
    if (m > 0) return m;
    // Zero or less would give infinite or backward speeds.
    if (!m_BadMassLogged) {
        m_BadMassLogged = true;
        GameDebug::LogError(StringFormat::Format("ZTranslateAnim {0}: mass {1} is not positive, 1 is used",
                                                 gameObject()->name(), m));
    }
    return 1;
}

void ZTranslateAnim::AddVelValueForOneFrame(std::vector<Velocity>& list, float f) {
    // For momentary velocities the extra counts in the next step only, since
    // TakeMomentaryContributions adds it to the speed and then resets it. A speed of 5 with f = -5
    // stands still for that step.
    for (Velocity& v : list) v.setTempValue(f);
}

void ZTranslateAnim::ClearVelocity() {
    ClearMomentaryVelocity();
    ClearContinuesVelocity();
}

void ZTranslateAnim::MoveTo(const vr::Vector3& targetPos, float time) {
    moveToTarget = true;
    curAnimBeginTime = RealTime();
    m_AnimTime = time;
    m_TargetPos = targetPos;
    m_AnimDir = targetPos - transform().position();
    // Speed for an even move: 6 units in 2 s gives 3 units per second. MoveToStep may raise it
    // later.
    m_AverageSpeed = glm::length(m_AnimDir) / time;
}

float ZTranslateAnim::GetDistance(const vr::Vector3& targetPos) const {
    return glm::distance(transform().position(), targetPos);
}

void ZTranslateAnim::Stop() {
    ClearVelocity();
    // Measured from curAnimBeginTime, which fixedUpdate moves forward while a longer physics step
    // is in force.
    curAnimRealUseTime = RealTime() - curAnimBeginTime;
}

void ZTranslateAnim::SetPosition(const vr::Vector3& p) {
    if (vr::Rigidbody* body = m_RigidBody.get(); m_IsRigidbody && body) body->setPosition(p);
    else transform().setPosition(p);
}

void ZTranslateAnim::fixedUpdate() {
    if (vr::Time::fixedDeltaTime() > UseFixedDeltaTime + kStepTolerance) {
        // Restarting the clock keeps the wait from counting as travel time; the curve then starts
        // again from 0 with the full m_AnimTime ahead.
        curAnimBeginTime = RealTime();
        return;
    }
    // Arrival ends the step here; Stop has just emptied the velocity lists, so there is nothing
    // left to apply.
    if (moveToTarget && StepMoveTo()) return;
    ApplyForces();
}

vr::Vector3 ZTranslateAnim::MoveToStep() {
    const float elapsed = RealTime() - curAnimBeginTime;
    // A move-to of no duration (or a bad one) is due at once instead of dividing by zero.
    const bool timed = m_AnimTime > 0 && std::isfinite(m_AnimTime);
    // Capped at 1 - step so that the second sample, at t + step, does not go beyond the end of the
    // curve at 1.
    const float t = timed ? std::min(elapsed / m_AnimTime, 1.f - step) : 1.f - step;
    const float a = curve.evaluate(t);
    const float b = curve.evaluate(t + step);
    const float distance = GetDistance(m_TargetPos);
    // The speed needed to cover what is left in the time left. With 4 units and 1 s to go it is 4,
    // so an average of 3 is raised to 4. Once the time is used up the quotient is no longer
    // positive and the speed stays as it was.
    const float required = timed ? distance / (m_AnimTime - elapsed) : std::numeric_limits<float>::infinity();
    if (required > m_AverageSpeed) m_AverageSpeed = required;
    const vr::Vector3 towards = Velocity::Normalized(m_TargetPos - transform().position());
    // The slope of the curve scales the average speed. A linear curve has slope 1, so 3 units per
    // second moves 0.05 units in a 1/60 s step. An untimed move has infinite speed, which gives a
    // non-finite vector that StepMoveTo takes as arrival.
    return towards * ((b - a) * m_AverageSpeed / ((t + step) - t) * vr::Time::fixedDeltaTime());
}

bool ZTranslateAnim::StepMoveTo() {
    vr::Vector3 move = MoveToStep();
    const float distance = GetDistance(m_TargetPos);
    // Also arrives when this step would reach or pass the target, so a fast move does not swing
    // back and forth around it.
    if (!Finite(move) || distance <= arrivedCheckDistance || distance <= glm::length(move)) {
        SetPosition(m_TargetPos);
        Stop();
        GameDebug::Log(StringFormat::Format("arrived! m_TargetPos:{0}  GetDistance(m_TargetPos):{1}", m_TargetPos,
                                            GetDistance(m_TargetPos)));
        moveToTarget = false;
        return true;
    }
    if (vr::Rigidbody* body = m_RigidBody.get(); m_IsRigidbody && body) {
        body->setPosition(body->position() + move);
    } else {
        // Something with a body is not pushed into the ground by a move-to.
        if (m_RigidBody && move.y < 0) move.y = 0;
        transform().setPosition(transform().position() + move);
    }
    return false;
}

void ZTranslateAnim::TakeMomentaryContributions() {
    for (Velocity& v : m_VelocityList) {
        // The contribution is taken before Atten, so a push that fades to zero at once still moves
        // the object for one step.
        m_MomentaryMoveVec.push_back(v.dir * (v.v + v.tempValue()));
        v.setTempValue(0);
        v.Atten();
    }
    std::erase_if(m_VelocityList, [](const Velocity& v) { return v.v <= 0; });
}

void ZTranslateAnim::ApplyForces() {
    TakeMomentaryContributions();
    // With nothing to apply, the body's velocity is left alone instead of being set to zero.
    if (m_MomentaryMoveVec.empty() && m_ContinuesVelocityList.empty()) return;
    vr::Vector3 sum(0.f);
    for (; !m_MomentaryMoveVec.empty(); m_MomentaryMoveVec.pop_front()) sum += m_MomentaryMoveVec.front();
    for (const Velocity& v : m_ContinuesVelocityList) sum += v.dir * v.v;

    if (!m_IsRigidbody) {
        // Direct mode turns the speed into a distance for this step: 6 units per second moves 0.1.
        // Body mode passes the speed on unscaled.
        transform().setPosition(transform().position() + sum * vr::Time::fixedDeltaTime());
        return;
    }
    vr::Rigidbody* body = m_RigidBody.get();
    if (!body) {
        GameDebug::LogError("rigidbody null :" + gameObject()->name());
        return;
    }
    // Falling goes on unless a force lifts.
    if (!(sum.y > kLiftThreshold)) sum.y += body->velocity().y;
    // Replaces the velocity, so forces do not pile up from step to step. With the body falling at
    // -4, a sum with y = 0 keeps -4, while a sum with y = 5 sets 5.
    body->setVelocity(sum);
}
