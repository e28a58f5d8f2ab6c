/*
 * Times animation at three scales: an engine frame full of animated figures, one point lookup on a
 * path and one curve evaluation. The frame benchmark takes its clip from runController(), whose
 * curve paths must match the child objects it creates and whose event is received by StepSink. The
 * other two need no engine and move their sample point every iteration, so the cost is averaged
 * over the whole path or curve.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Path.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace vr;

namespace {

// Ten curves over four limbs and the body, looping, as a run cycle has.
std::shared_ptr<AnimatorController> runController() {
    // Running defaults to true and the only transition needs it false, so the figures stay in Run
    // for the whole benchmark.
    return AnimatorController::fromText(R"({
      "parameters": [{"name": "Running", "type": "bool", "default": true}],
      "layers": [{"default": "Run", "states": [{"name": "Idle"}, {"name": "Run", "clip": {"loop": true, "length": 0.6,
        "curves": [
          {"path": "Body", "property": "position.y", "keys": [[0, 1], [0.15, 1.1], [0.3, 1], [0.45, 1.1], [0.6, 1]]},
          {"path": "Body", "property": "rotation.y", "keys": [[0, -6], [0.3, 6], [0.6, -6]]},
          {"path": "Body", "property": "rotation.x", "keys": [[0, 8], [0.6, 8]]},
          {"path": "ArmL", "property": "rotation.x", "keys": [[0, -40], [0.3, 40], [0.6, -40]]},
          {"path": "ArmR", "property": "rotation.x", "keys": [[0, 40], [0.3, -40], [0.6, 40]]},
          {"path": "LegL", "property": "rotation.x", "keys": [[0, 35], [0.3, -35], [0.6, 35]]},
          {"path": "LegR", "property": "rotation.x", "keys": [[0, -35], [0.3, 35], [0.6, -35]]},
          {"path": "ArmL", "property": "rotation.z", "keys": [[0, 4], [0.6, 8]]},
          {"path": "ArmR", "property": "rotation.z", "keys": [[0, -4], [0.6, -8]]},
          {"path": "Body", "property": "scale.y", "keys": [[0, 1], [0.3, 0.97], [0.6, 1]]}],
        "events": [{"time": 0.3, "function": "OnStep"}]}}],
        "transitions": [{"from": "Run", "to": "Idle", "conditions": [["Running", "ifNot"]]}]}]})",
                                        "bench");
}

// Receives the clip's event: Describe() binds the name "OnStep" used in the JSON to onStep(), and
// the name has to stay the same in both places.
class StepSink : public Component {
    VR_COMPONENT(StepSink, vr::Component)
public:
    static void Describe(TypeBuilder<StepSink>& t) { t.method("OnStep", &StepSink::onStep); }
    int steps = 0;
    void onStep() { ++steps; }
};
VR_REGISTER_COMPONENT(StepSink);

// One engine frame with 1,000 animated figures (10 curves each).
void BM_ThousandAnimatorsFrame(benchmark::State& state) {
    Engine engine;
    auto controller = runController();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* figure = SceneObject::create("Figure");
        // These names are the "path" values of the curves; a limb renamed here would leave its
        // curves without a target.
        for (const char* limb : {"Body", "ArmL", "ArmR", "LegL", "LegR"}) SceneObject::create(limb, &figure->transform());
        figure->addComponent<StepSink>();
        figure->addComponent<Animator>()->setController(controller);
    }
    // An untimed frame first, so that work done once for new objects stays out of the measurement.
    engine.frame();
    for (auto _ : state) engine.frame();
    // Worked out by hand as 1,000 figures times 10 curves; change it along with either number.
    state.counters["curves/frame"] = 10000;
}
BENCHMARK(BM_ThousandAnimatorsFrame)->Unit(benchmark::kMicrosecond);

void BM_PathPointAt(benchmark::State& state) {
    const Path path({{0, 0, 0}, {6, 0, 8}, {0, 0, 16}, {-6, 0, 24}, {0, 0, 32}, {6, 0, 40}, {0, 0, 48}},
                    PathType::CatmullRom);
    // A lap takes about 997 lookups, so the samples fall in every segment of the path.
    const float step = path.length() / 997.f;
    float d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.pointAt(d));
        d += step;
        // Subtracting the length, rather than resetting to 0, carries the overshoot into the next
        // lap.
        if (d > path.length()) d -= path.length();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathPointAt);

void BM_CurveEvaluate(benchmark::State& state) {
    const AnimationCurve curve({{0, 0, 0, 2}, {0.3f, 1, 0, 0}, {0.6f, 0, -2, 0}, {1, 0.5f, 0, 0}});
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.evaluate(t));
        // 73 steps reach 1.0001, which wraps to 0.0001, so each pass samples slightly different
        // times from the one before.
        t += 0.0137f;
        if (t > 1) t -= 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveEvaluate);

} // namespace

BENCHMARK_MAIN();
