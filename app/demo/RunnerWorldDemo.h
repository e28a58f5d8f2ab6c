#pragma once
#include <string>
#include <vector>

#include "app/demo/TrackArtDemo.h"

// The runner world show: every template a level places (pickups, doors, obstacles, enemies,
// blocks, the finish pieces), each alone on the show's track with no level controller around
// it, so a template that needs one, or lacks its logic, shows up as an error or in the report.
// Report: "templates" (those shown) and "runnerWorld.withoutLogic" (shown, but no game entity).
class RunnerWorldDemo : public TrackArtDemo {
    VR_COMPONENT(RunnerWorldDemo, TrackArtDemo)
protected:
    void Inspect(const std::string& path, vr::SceneObject& shown) override;
    void Report() override;

private:
    std::vector<std::string> m_WithoutLogic;
};
