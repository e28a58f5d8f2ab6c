// Demo/Runner: does what the runner's battle display will until its HUD lands. It builds the
// demo level from its template under a "BattleController", initialises it, wires the touch
// pad (its first report starts the run) and weaves a mouse drag across the pad, so the
// player runs the 300 m track steering left and right; the run reports under "runner".
#include <cmath>
#include <optional>

#include "app/demo/DemoLevelListener.h"
#include "app/demo/RunnerDemoContacts.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/res/ResourceManager.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/JoyPad.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/WMBCamera.h"
#include "game/util/GameDebug.h"

namespace {

class RunnerDemo : public vr::Component, public DemoLevelListener {
    VR_COMPONENT(RunnerDemo, vr::Component)
public:
    static constexpr const char* levelPath = "Demo/RunnerLevel";
    static constexpr int level = 6;
    static constexpr int mapId = 91;
    // Where the stand-in for the finish trigger sits: the camera moves to its finish view.
    static constexpr float finishZ = 290;
    // The weave: a finger going down at this frame and swinging across the pad.
    static constexpr long long weaveStart = 20;
    static constexpr float weavePixels = 150;
    static constexpr float weavePeriod = 4; // seconds

    static void Describe(vr::TypeBuilder<RunnerDemo>& t) { t.field("pad", &RunnerDemo::pad); }

    vr::Handle<JoyPad> pad;

    void OnBattleStart() override { GameDebug::Log("Runner demo: started"); }

protected:
    void start() override {
        auto prefab = ResourceManager::LoadPrefab<MBattle3DScene>(levelPath);
        if (!prefab) {
            GameDebug::LogError(std::string("Runner demo: no level template \"") + levelPath + "\"");
            return;
        }
        vr::SceneObject* root = vr::SceneObject::create("BattleController");
        auto* controller = root->addComponent<MBattleController>();
        auto* config = root->addComponent<MBattleDataConfig>();
        auto* scene = prefab->instantiate(&root->transform())->getComponentDerived<MBattle3DScene>();
        m_Controller = controller;
        GameBattleData data;
        data.level = level;
        data.mapId = mapId;
        controller->onBattleFinish = [this](const BattleResult& r) {
            m_Result = r;
            m_ResultFrame = vr::Time::frameCount();
        };
        controller->InitBattle(&data, 1, scene, nullptr, config);
        controller->setBattleListener(this);
        if (PlayerEntity* player = controller->me()) player->gameObject()->addComponent<RunnerDemoContacts>();
        WirePad(pad.get(), m_Controller);
    }

    void update() override {
        Weave();
        MBattleController* controller = m_Controller.get();
        PlayerEntity* player = controller ? controller->me() : nullptr;
        if (!player || !controller->GameStarted()) return;
        const float x = player->transform().localPosition().x;
        m_MinX = std::min(m_MinX, x);
        m_MaxX = std::max(m_MaxX, x);
        if (!player->achieved && player->transform().position().z >= finishZ) player->OnWinParepare();
    }

    void onApplicationQuit() override {
        auto& out = vr::Engine::current().report()["runner"];
        out["level"] = level;
        const MBattleController* controller = m_Controller.get();
        const PlayerEntity* player = controller ? controller->me() : nullptr;
        out["state"] = controller ? controller->state() : -1;
        out["win"] = m_Result && m_Result->win;
        out["score"] = m_Result ? m_Result->score : 0.f;
        out["resultFrame"] = m_ResultFrame;
        out["health"] = player ? player->healthValue() : 0.f;
        out["status"] = player ? player->status() : -1;
        const vr::PathMover* mover = player ? player->pathMover() : nullptr;
        out["distance"] = mover ? mover->distanceTravelled() : 0.f;
        out["pathLength"] = mover ? mover->path().length() : 0.f;
        out["minX"] = m_MinX;
        out["maxX"] = m_MaxX;
        const JoyPad* joyPad = pad.get();
        out["padReports"] = joyPad ? joyPad->reports() : 0;
        int killed = 0;
        if (controller)
            for (const EnemyEntity* enemy : controller->enemies())
                killed += enemy->dead() ? 1 : 0;
        out["enemiesKilled"] = killed;
        nlohmann::json contacts = nlohmann::json::object();
        if (const auto* counter = player ? player->gameObject()->getComponent<RunnerDemoContacts>() : nullptr)
            for (const auto& [layer, n] : counter->byLayer())
                contacts[layer] = n;
        out["contacts"] = contacts;
        const MBattle3DScene* scene = controller ? controller->mBattle3DScene() : nullptr;
        const auto* camera = scene ? dynamic_cast<const WMBCamera*>(scene->battleCamera()) : nullptr;
        out["finishView"] = camera && camera->showingFinish();
        if (controller) controller->runRecord().WriteJson(out["record"]);
    }

private:
    // The mouse as a finger: down in the middle of the screen, then a slow swing each way.
    void Weave() {
        const long long f = vr::Time::frameCount();
        if (f < weaveStart) return;
        const vr::Renderer* renderer = vr::Renderer::tryCurrent();
        const float w = renderer ? static_cast<float>(renderer->screenWidth()) : 540.f;
        const float h = renderer ? static_cast<float>(renderer->screenHeight()) : 960.f;
        const float t = static_cast<float>(f - weaveStart) / 60.f;
        const vr::Vector2 at(w / 2 + weavePixels * (w / 540.f) * std::sin(t * 2 * 3.14159265f / weavePeriod), h / 3);
        vr::PointerEvent e;
        e.id = vr::kMouseLeft;
        e.phase = f == weaveStart ? vr::PointerPhase::Down : vr::PointerPhase::Move;
        e.position = at;
        // The platform input closes with each frame, before the next frame's UI reads it: an
        // event made during a frame goes to the event system's own queue instead.
        if (vr::EventSystem* events = vr::EventSystem::current()) events->injectPointer(e);
    }

    vr::Handle<MBattleController> m_Controller;
    std::optional<BattleResult> m_Result;
    long long m_ResultFrame = -1;
    float m_MinX = 0, m_MaxX = 0;
};
VR_REGISTER_COMPONENT(RunnerDemo);

} // namespace
