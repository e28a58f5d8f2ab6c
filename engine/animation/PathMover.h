#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Path.h"
#include "engine/animation/Tween.h"
#include "engine/core/Component.h"

VR_ENUM_NAMES(vr::LoopType, "Restart", "Yoyo");

namespace vr {

// Carries its object along a path through waypoints (world space, or offsets from where the
// object stood when the path started when `relative`), at constant speed along the arc. Timed
// by speed (units per second) or by a duration; its tween has its own time scale on top of the
// global one. At the end it calls `onEnd` and the method named `endMethod` on the object's
// components.
class PathMover : public Component {
    VR_COMPONENT(PathMover, vr::Component)
public:
    PathMover() = default;
    PathMover(const PathMover& other);
    static void Describe(TypeBuilder<PathMover>& t);

    std::vector<Vector3> waypoints;
    PathType pathType = PathType::CatmullRom;
    bool closed = false;
    bool relative = false;
    bool speedBased = true;
    float speed = 5;    // units per second when speedBased
    float duration = 1; // seconds otherwise
    bool orientToPath = true;
    bool autoPlay = true;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::string endMethod;
    std::function<void()> onEnd;

    // Rebuilds the path and starts at its beginning.
    void playFromStart();
    // Starts when never started, else resumes.
    void play();
    void pause();
    void resume();
    void kill();
    bool isPlaying() const;
    bool finished() const { return finished_; }

    // The speed the template set, before any change at run time.
    float initialSpeed() const { return initialSpeed_; }
    // Changes the speed of a running speed-based tween, keeping the distance travelled.
    void setSpeed(float unitsPerSecond);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    const Path& path() const { return path_; }
    // Travelled share of the path, 0..1.
    float progress() const { return progress_; }
    float distanceTravelled() const { return progress_ * path_.length(); }
    const std::shared_ptr<Tween>& tween() const { return tween_; }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void buildPath();
    float tweenDuration() const;
    void moveTo(float progress);
    void reachEnd();

    Path path_;
    std::shared_ptr<Tween> tween_;
    float progress_ = 0;
    float initialSpeed_ = 0;
    float timeScale_ = 1;
    bool finished_ = false;
    bool pausedByDisable_ = false;
    bool stoppedBySpeed_ = false;
};

} // namespace vr
