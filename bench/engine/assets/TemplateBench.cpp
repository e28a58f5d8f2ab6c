/*
 * Times the two stages of using a large template separately: building it from JSON text, and
 * instantiating one that is already built. Both start from the text of thousandObjects(), whose
 * objects all carry a Part. Making the text and destroying the copies are kept out of the timing.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

using namespace vr;

namespace {

// Has fields of several kinds, including a string and an object reference, so that a clone has
// more to copy than plain numbers. awake() changes hp, which gives the hook a visible effect.
class Part : public Component {
    VR_COMPONENT(Part, Component)
public:
    int hp = 3;
    float speed = 1.5f;
    Vector3 offset{0.f};
    std::string tag = "part";
    Handle<SceneObject> owner;
    static void Describe(TypeBuilder<Part>& t) {
        t.field("hp", &Part::hp).field("speed", &Part::speed).field("offset", &Part::offset);
        t.field("tag", &Part::tag).field("owner", &Part::owner);
    }

protected:
    void awake() override { ++hp; }
};
VR_REGISTER_COMPONENT(Part);

// 1 root + 9 groups of 110 + 9 extra leaves = 1,000 objects, each with a Part whose owner
// reference points back at the root (so every clone remaps it).
std::string thousandObjects() {
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < 9; ++g) {
        nlohmann::json leaves = nlohmann::json::array();
        // Only these leaves, 9 * 109 = 981 objects, set owner; the parts on the root, groups and
        // extras leave it at its default.
        for (int i = 0; i < 109; ++i)
            leaves.push_back({{"name", "leaf" + std::to_string(i)}, {"position", {i, 0, g}},
                              {"components", {{{"type", "Part"}, {"owner", {{"ref", ""}}}}}}});
        groups.push_back({{"name", "group" + std::to_string(g)}, {"children", leaves},
                          {"components", {{{"type", "Part"}, {"hp", g}}}}});
    }
    for (int i = 0; i < 9; ++i)
        groups.push_back({{"name", "extra" + std::to_string(i)}, {"components", {{{"type", "Part"}}}}});
    return nlohmann::json{{"name", "root"}, {"components", {{{"type", "Part"}}}}, {"children", groups}}.dump();
}

void BM_InstantiateThousandObjectTemplate(benchmark::State& state) {
    Engine engine;
    auto t = Template::fromJson(thousandObjects(), "bench");
    if (!t) {
        state.SkipWithError("template did not load");
        return;
    }
    for (auto _ : state) {
        SceneObject* copy = t->instantiate();
        // Each copy is destroyed before the next is made, so the scene does not grow with the
        // iteration count; the pause leaves that cost out.
        state.PauseTiming();
        copy->destroyNow();
        state.ResumeTiming();
    }
    // Stated, not counted: it must follow the numbers in thousandObjects().
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_InstantiateThousandObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_LoadThousandObjectTemplate(benchmark::State& state) {
    const std::string text = thousandObjects();
    for (auto _ : state) benchmark::DoNotOptimize(Template::fromJson(text, "bench"));
}
BENCHMARK(BM_LoadThousandObjectTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
