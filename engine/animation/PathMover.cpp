/*
 * Moves an object by letting a tween drive its share of the path from 0 to 1. playFromStart()
 * builds the path, works out the duration and starts a tween on the shared driver, whose updates
 * call moveTo() and whose completion calls reachEnd(). Pausing, speed and time scale act on that
 * tween, which stays in tween_ after it ends; play() therefore checks active() to choose between
 * restarting and resuming. Changes to the waypoints take effect at the next playFromStart().
 */
#include "engine/animation/PathMover.h"

#include "engine/animation/TweenDriver.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

namespace vr {

VR_REGISTER_COMPONENT(PathMover);

// Copies settings only. Path, tween, progress and onEnd keep their defaults, so a copy does not
// steer the original's tween.
PathMover::PathMover(const PathMover& other)
    : Component(other), waypoints(other.waypoints), pathType(other.pathType), closed(other.closed),
      relative(other.relative), speedBased(other.speedBased), speed(other.speed), duration(other.duration),
      orientToPath(other.orientToPath), autoPlay(other.autoPlay), loops(other.loops), loopType(other.loopType),
      ease(other.ease), endMethod(other.endMethod), timeScale_(other.timeScale_) {}

void PathMover::Describe(TypeBuilder<PathMover>& t) {
    t.field("waypoints", &PathMover::waypoints);
    t.field("pathType", &PathMover::pathType);
    t.field("closed", &PathMover::closed);
    t.field("relative", &PathMover::relative);
    t.field("speedBased", &PathMover::speedBased);
    t.field("speed", &PathMover::speed);
    t.field("duration", &PathMover::duration);
    t.field("orientToPath", &PathMover::orientToPath);
    t.field("autoPlay", &PathMover::autoPlay);
    t.field("loops", &PathMover::loops);
    t.field("loopType", &PathMover::loopType);
    t.field("ease", &PathMover::ease);
    t.field("endMethod", &PathMover::endMethod);
    t.field("timeScale", &PathMover::timeScale_);
    t.method("PlayFromStart", &PathMover::playFromStart);
    t.method("Pause", &PathMover::pause);
    t.method("Resume", &PathMover::resume);
}

void PathMover::awake() { initialSpeed_ = speed; }

// A tween made before start() ran is left alone instead of being restarted.
void PathMover::start() {
    if (autoPlay && !tween_) playFromStart();
}

void PathMover::onEnable() {
    if (pausedByDisable_ && tween_) tween_->play();
    pausedByDisable_ = false;
}

// Only a tween that was playing is marked, so one already paused stays paused when the component
// is enabled again.
void PathMover::onDisable() {
    if (tween_ && tween_->playing()) {
        tween_->pause();
        pausedByDisable_ = true;
    }
}

void PathMover::onDestroy() { kill(); }

void PathMover::buildPath() {
    std::vector<Vector3> points = waypoints;
    if (relative) {
        // Read on each start, so replaying a relative path continues from where the object stands
        // by then.
        const Vector3 origin = transform().position();
        for (auto& p : points) p += origin;
    }
    path_ = Path(std::move(points), pathType, closed);
}

float PathMover::tweenDuration() const {
    if (!speedBased) return std::max(0.f, duration);
    // A stopped mover (speed 0) waits instead of dividing by zero.
    return speed > 0 ? path_.length() / speed : std::numeric_limits<float>::infinity();
}

// The old tween goes first so that two never move the object at once. The path must exist before
// tweenDuration() reads its length: 20 units at speed 5 take 4 seconds. moveTo(0) places the
// object now, before the driver's first step.
void PathMover::playFromStart() {
    kill();
    buildPath();
    finished_ = false;
    moveTo(0);
    // The callbacks hold a handle instead of this, because the driver's shared tween can outlive
    // the component.
    const Handle<PathMover> self(this);
    tween_ = TweenDriver::instance().play(tweenDuration(), [self](float t) {
        if (self) self->moveTo(t);
    });
    tween_->setTarget(Handle<Object>(gameObject())).setEase(ease).setLoops(loops, loopType).setTimeScale(timeScale_);
    tween_->onComplete([self] {
        if (self) self->reachEnd();
    });
}

void PathMover::play() {
    if (!tween_ || !tween_->active()) playFromStart();
    else tween_->play();
}

void PathMover::pause() {
    stoppedBySpeed_ = false;
    if (tween_) tween_->pause();
}

void PathMover::resume() {
    if (tween_ && tween_->active()) tween_->play();
}

void PathMover::kill() {
    if (tween_) tween_->kill();
    tween_.reset();
}

bool PathMover::isPlaying() const { return tween_ && tween_->playing(); }

// On a path of 20 units, going from speed 5 to 10 cuts the duration from 4 to 2 seconds; 1 elapsed
// second becomes 0.5, still a quarter of the way.
void PathMover::setSpeed(float unitsPerSecond) {
    speed = unitsPerSecond;
    if (speedBased && tween_ && tween_->active()) {
        // setDuration keeps the share done; infinity (a stop) would lose it, so pause instead.
        if (speed > 0) {
            tween_->setDuration(tweenDuration());
            if (stoppedBySpeed_) tween_->play();
            stoppedBySpeed_ = false;
        } else if (tween_->playing()) {
            tween_->pause();
            stoppedBySpeed_ = true;
        }
    }
}

void PathMover::setTimeScale(float scale) {
    timeScale_ = scale;
    if (tween_) tween_->setTimeScale(scale);
}

void PathMover::moveTo(float t) {
    progress_ = t;
    if (path_.empty()) return;
    const float d = t * path_.length();
    transform().setPosition(path_.pointAt(d));
    // A path without length has no direction, so the object keeps its rotation.
    if (orientToPath && path_.length() > 0) transform().setRotation(math::lookRotation(path_.tangentAt(d)));
}

void PathMover::reachEnd() {
    finished_ = true;
    if (onEnd) guarded("path end", onEnd);
    if (endMethod.empty() || !gameObject()) return;
    // Receivers are gathered as handles first, since a called method may add or destroy components
    // while the list is being walked.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject()->components())
        if (!c->destroyed() && c->type().findMethod(endMethod)) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get()) c->callMethod(endMethod);
}

} // namespace vr
