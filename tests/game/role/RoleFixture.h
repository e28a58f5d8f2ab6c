/*
 * Gives role tests a running engine, a temporary asset tree, a log capture and a ready controller
 * text. RoleTest builds engine, assets and log in that order and destroys them in reverse, so the
 * log holds nothing from engine start or shutdown. In kRoleController the triggers open no
 * transition: State 2 leads from Idle to Run and 1 back, while HeavyAttack must be played by name
 * and returns to Idle at its end.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/assets/AssetTree.h"

namespace role::test {

// The parameters and states every role controller offers, with clips that move a part so
// poses show.
inline const char* kRoleController = R"({
  "parameters": [
    {"name": "State", "type": "int", "default": 1},
    {"name": "RunSpeed", "type": "float", "default": 1},
    {"name": "Health", "type": "float"},
    {"name": "LightAttack", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
    {"name": "Hurt", "type": "trigger"}, {"name": "Leisure", "type": "trigger"},
    {"name": "Sick", "type": "bool"}],
  "layers": [{"name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "rotation.x", "keys": [[0, 0], [1, 0]]}]}},
      {"name": "Run", "speedParameter": "RunSpeed", "clip": {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "rotation.x", "keys": [[0, 40], [1, 40]]}]}},
      {"name": "HeavyAttack", "clip": {"length": 1, "curves": [{"path": "Arm", "property": "rotation.x", "keys": [[0, 0], [1, 90]]}]}},
      {"name": "Angry"}, {"name": "Skill01"}, {"name": "Landing"}, {"name": "None"}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [["State", "equals", 2]]},
                    {"from": "Run", "to": "Idle", "conditions": [["State", "equals", 1]]},
                    {"from": "HeavyAttack", "to": "Idle", "exitTime": 1}]}]})";

// Log lines written while the test runs.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps this object's address, so the capture must stay where it was built and
        // remove the sink before it dies.
        id_ = vr::Log::addSink([this](vr::LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
    }
    ~LogCapture() { vr::Log::removeSink(id_); }
    // A copy would carry the same id and remove the sink while the first capture still relies on
    // it.
    LogCapture(const LogCapture&) = delete;

    int count(vr::LogLevel level) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.first == level; }));
    }
    int count(vr::LogLevel level, const std::string& part) const {
        // A plain substring search; an empty part matches every line of the level.
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](auto& l) {
            return l.first == level && l.second.find(part) != std::string::npos;
        }));
    }
    int errors() const { return count(vr::LogLevel::Error); }
    int warnings() const { return count(vr::LogLevel::Warning); }
    // Forgets the lines so far but stays registered, so a test can count from a chosen point.
    void clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<std::pair<vr::LogLevel, std::string>> lines_;
};

// A headless engine, a throw-away resource tree and the log of the test.
class RoleTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    static std::shared_ptr<vr::AnimatorController> controller(const char* json = kRoleController) {
        // Parses the text on each call, and the default argument of model() calls it anew for each
        // model.
        return vr::AnimatorController::fromText(json, "test.controller");
    }
    // A model root with an animator and an "Arm" part.
    static vr::SceneObject* model(const char* name, vr::Transform* parent = nullptr,
                                  std::shared_ptr<vr::AnimatorController> c = controller()) {
        // Arm is the part that the clips of kRoleController turn, so a pose can be read from it: 0
        // in Idle, 40 in Run, 90 at the end of HeavyAttack.
        vr::SceneObject* root = vr::SceneObject::create(name, parent);
        vr::SceneObject::create("Arm", &root->transform());
        root->addComponent<vr::Animator>()->setController(std::move(c));
        return root;
    }

    vr::Engine engine;
    vr::test::AssetTree assets;
    LogCapture log;
};

} // namespace role::test
