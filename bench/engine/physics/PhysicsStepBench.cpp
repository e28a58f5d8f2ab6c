// Cost of one physics step with event bookkeeping: 500 static triggers crossed by a kinematic
// capsule, plus 200 dynamic boxes, falling (re-dropped every 150 steps) or settled.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using vr::Vector3;

constexpr float kStep = 1.f / 60.f;
constexpr float kTrackLength = 200.f;

// The engine member is constructed before the constructor body runs, so a scene exists for the
// objects made there. player and boxes are plain pointers to objects that Course does not own.
struct Course {
    vr::Engine engine;
    vr::SceneObject* player = nullptr;
    std::vector<vr::Rigidbody*> boxes;
    float z = 0;
    float direction = 1;

    Course() {
        vr::SceneObject::create("Ground")->addComponent<vr::PlaneCollider>();
        for (int lane = 0; lane < 5; ++lane)
            for (int row = 0; row < 100; ++row) {
                auto* item = vr::SceneObject::create("Item");
                // Lanes 0 to 4 give x from -4 to 4 and the rows give z from 0 to 198, so the
                // triggers cover the whole track. The player keeps to x = 0, along the middle
                // lane.
                item->transform().setPosition({(lane - 2) * 2.f, 1, row * 2.f});
                item->addComponent<vr::BoxCollider>()->setIsTrigger(true);
            }
        player = vr::SceneObject::create("Player");
        player->transform().setPosition({0, 1.05f, 0});
        player->addComponent<vr::CapsuleCollider>();
        // Kinematic, because step() sets its position itself.
        player->addComponent<vr::Rigidbody>()->setIsKinematic(true);
        for (int i = 0; i < 200; ++i) {
            auto* box = vr::SceneObject::create("Box");
            box->addComponent<vr::BoxCollider>();
            boxes.push_back(box->addComponent<vr::Rigidbody>());
        }
        drop();
        step(); // everything joins the world
    }
    // Stacks the boxes in ten layers of twenty, starting at x = 20, well beside the triggers. Box
    // 199 is column 19 of layer 9, at (48.5, 12.8, 13.5). Clearing the velocity keeps a new drop
    // from starting with the speed of the last fall.
    void drop() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setPosition({20.f + (i % 20) * 1.5f, 2.f + (i / 20) * 1.2f, (i / 20) * 1.5f});
            boxes[i]->setRotation(vr::Quaternion(1, 0, 0, 0));
            boxes[i]->setVelocity(Vector3(0.f));
        }
    }
    void step() {
        // 10 units a second is about 0.17 a step, so one length of the track takes some 1,200
        // steps. Turning round at the ends keeps the player crossing triggers however long the
        // benchmark runs.
        z += direction * 10.f * kStep;
        if (z > kTrackLength || z < 0) direction = -direction;
        player->transform().setPosition({0, 1.05f, z});
        // Steps the physics world directly instead of running an engine frame, so other per-frame
        // work stays out of the timing.
        vr::PhysicsWorld::current()->onFixedStep(kStep);
    }
};

void BM_StepWithFallingBoxes(benchmark::State& state) {
    Course course;
    int n = 0;
    for (auto _ : state) {
        // 150 steps are 2.5 seconds of simulated time. The constructor made the first drop, so
        // this one is first due at the 150th timed step.
        if (++n % 150 == 0) {
            state.PauseTiming();
            course.drop();
            state.ResumeTiming();
        }
        course.step();
    }
}
BENCHMARK(BM_StepWithFallingBoxes)->Unit(benchmark::kMicrosecond);

void BM_StepWithSettledBoxes(benchmark::State& state) {
    Course course;
    // Nearly 6.7 simulated seconds, untimed, for the boxes to come down and settle.
    for (int i = 0; i < 400; ++i) course.step();
    for (auto _ : state) course.step();
    state.counters["touchingPairs"] = static_cast<double>(vr::PhysicsWorld::current()->touchingPairs());
}
BENCHMARK(BM_StepWithSettledBoxes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
