// Characters in a running battle: each steps its action machine, three lifetime buffs and its
// clamp every frame and routes the buffs after it; every sixth frame every one of them is hit.
// Items are frames; "allocsPerQuietFrame" counts heap allocations in frames without a hit.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PlaneCollider.h"
#include "game/battle/ActionStateAttack.h"
#include "game/battle/ActionStateByHit.h"
#include "game/battle/ActionStateDie.h"
#include "game/battle/ActionStateIdle.h"
#include "game/battle/ActionStateType.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/BattleData.h"
#include "game/battle/BuffProcessor.h"
#include "game/battle/ProgressActionTransition.h"
#include "game/battle/RoleEntity.h"
#include "game/battle/SignTransition.h"

namespace {
// Constant-initialized, so it is ready even for allocations made while other globals are being
// constructed. Relaxed order is enough because only the total matters and no other data is
// published through it.
std::atomic<long long> g_allocations{0};
} // namespace

// Counting replacements of the global allocation functions; GCC takes the malloc/free pair
// they are built on for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // The standard array form calls this one by default, so arrays are counted too; over-aligned
    // allocations go through a different overload and are not.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory and throw, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, as the memory comes from malloc; the sized form
// below does the same and ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A buff that lasts the whole run.
class Aura : public BattleBuffLifeTime {
public:
    using BattleBuffLifeTime::BattleBuffLifeTime;
};

class AuraProcessor : public BuffProcessor {
public:
    using BuffProcessor::BuffProcessor;
    // Empty, so an aura costs its lifetime step and its routing but no effect.
    void _BuffProcess(RoleEntity*, BattleBuff&) override {}
};

class BenchRole : public RoleEntity {
    VR_COMPONENT(BenchRole, RoleEntity)
public:
    // Sets up the role, then its action machine, then its buffs. Without bodies only the buff
    // dispatcher is initialized, which the AddBuff calls at the end rely on.
    void Build(BattleController* battle, bool bodies) {
        if (bodies)
            Init(0, 0, 0.4f, 1.6f, 1.f, true);
        else
            InitBuffDispacher();
        auto fsm = std::make_unique<PlayerActionFSM>(battle, this);
        auto* idle = fsm->CreateState<ActionStateIdle>();
        auto* attack = fsm->CreateState<ActionStateAttack>();
        auto* byHit = fsm->CreateState<ActionStateByHit>();
        auto* die = fsm->CreateState<ActionStateDie>();
        // Hung on the any-state, so death is not tied to one current state. The other links form
        // two loops through idle: attack and byHit are entered from idle on a sign and return to
        // it by progress. No link leads out of die.
        fsm->anyState()->AddTransition(std::make_shared<Any2DieTransition>(die));
        idle->AddTransition(std::make_shared<SignTransition>(ActionStateType::byHit, byHit));
        idle->AddTransition(std::make_shared<SignTransition>(ActionStateType::attack, attack));
        attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
        byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
        fsm->SetDefaultState(idle);
        // Ownership passes to the role here, so states, transitions and the default state must be
        // in place before; fsm is null afterwards.
        SetActionFSM(std::move(fsm));
        for (int i = 0; i < 3; ++i)
            AddBuff(std::make_shared<Aura>(battle, this, 1e9f));
    }
    // The router takes ownership of both processors, and each keeps a pointer to this role.
    void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& router) override {
        router.AddProcessor<Aura>(std::make_unique<AuraProcessor>(this));
        router.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(this));
    }
};
VR_REGISTER_COMPONENT(BenchRole);

// Builds the battle, warms it up off the clock, then times one frame per iteration. range(0) is
// the number of roles. The engine is declared first so that it outlives the other locals.
void RunBattle(benchmark::State& state, bool bodies) {
    vr::Engine engine;
    if (bodies) vr::SceneObject::create("Ground")->addComponent<vr::PlaneCollider>();
    vr::SceneObject* root = vr::SceneObject::create("Scene");
    auto* scene = root->addComponent<Battle3DScene>();
    scene->leftDown = &vr::SceneObject::create("leftDown", &root->transform())->transform();
    scene->rightTop = &vr::SceneObject::create("rightTop", &root->transform())->transform();
    scene->leftDown->setLocalPosition({-60, 0, -60});
    scene->rightTop->setLocalPosition({60, 0, 60});
    auto* battle = vr::SceneObject::create("Battle")->addComponent<BattleController>();
    root->transform().setParent(&battle->transform());
    BattleData data;
    battle->Init(&data, 1, scene, nullptr, nullptr);
    const int n = static_cast<int>(state.range(0));
    std::vector<BenchRole*> roles;
    for (int i = 0; i < n; ++i) {
        auto* role = vr::SceneObject::create("Role", battle->dynamicWidgetsNode())->addComponent<BenchRole>();
        // A grid 40 wide with steps of 3: role 0 stands at x -58, z -58, role 39 at x 59, and role
        // 999 at x 59, z 14, all inside the corners at -60 and 60 set above.
        role->transform().setPosition(
            {static_cast<float>(i % 40) * 3 - 58, 0.01f, static_cast<float>(i / 40) * 3 - 58});
        role->Build(battle, bodies);
        roles.push_back(role);
    }
    battle->GameStart();
    // One frame; true when it began with a hit on every role.
    auto step = [&] {
        // Read before engine.frame(), so the hit and the frame that handles it belong to the same
        // step and are left out of the quiet count together.
        const bool hitFrame = vr::Time::frameCount() % 6 == 0;
        if (hitFrame)
            for (BenchRole* role : roles)
                role->ReceiveDamage(nullptr, 0);
        engine.frame();
        return hitFrame;
    };
    // 180 frames cover 30 hits, so the lists used by hits have grown as well as those of quiet
    // frames.
    for (int i = 0; i < 180; ++i)
        step(); // lists grown to their size, bodies settled
    long long quietFrames = 0, quietAllocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        // Only the allocation count skips hit frames; the reported time averages over both kinds.
        // Work a hit leaves for later frames counts as quiet.
        if (!step()) {
            ++quietFrames;
            quietAllocations += g_allocations.load(std::memory_order_relaxed) - before;
        }
    }
    state.SetItemsProcessed(state.iterations());
    // A run of a single iteration can land on a hit frame and leave no quiet one; the check then
    // reports 0 instead of dividing by zero.
    state.counters["allocsPerQuietFrame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
}

void BM_BattleFrame(benchmark::State& state) { RunBattle(state, false); }
void BM_BattleFrameWithBodies(benchmark::State& state) { RunBattle(state, true); }
// The argument is the number of roles, so 100 against 1000 shows how the frame cost scales.
BENCHMARK(BM_BattleFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithBodies)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
