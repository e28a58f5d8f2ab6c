// Demo/LevelPlay: plays one real level (its number from --level, else 1) the way the game
// will: the level's scene from its template, its map file, a level controller and the touch
// pad. The game's bot plays it through that pad as it plays the game, so a level can be
// checked to load, play and end without the game's displays around it. The run reports
// under "levelPlay"; the executable stops a second after the level has ended.
// Demo/LevelPlayFast plays at three times the speed until the end, for review shots.
#include <optional>

#include "app/demo/DemoLevelListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/battle/Battle3DScene.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/AutoplayBot.h"
#include "game/runner/JoyPad.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"

namespace {

class LevelPlayDemo : public vr::Component, public DemoLevelListener {
    VR_COMPONENT(LevelPlayDemo, vr::Component)
public:
    static constexpr long long endLinger = 60;

    static void Describe(vr::TypeBuilder<LevelPlayDemo>& t) {
        t.field("timeScale", &LevelPlayDemo::timeScale).field("pad", &LevelPlayDemo::pad);
    }

    // Game seconds per frame second until the run ends or meets the boss (then it is 1 again):
    // review shots reach the middle of a long level in fewer drawn frames.
    float timeScale = 1;
    // The touch pad the bot plays on.
    vr::Handle<JoyPad> pad;

protected:
    void start() override {
        m_Level = LaunchOptions::instance().level > 0 ? LaunchOptions::instance().level : 1;
        vr::SceneObject* root = vr::SceneObject::create("BattleController", &transform());
        auto* controller = root->addComponent<MBattleController>();
        auto* config = root->addComponent<MBattleDataConfig>();
        config->levels.resize(static_cast<size_t>(m_Level));
        auto* scene = dynamic_cast<MBattle3DScene*>(Battle3DScene::Create(m_Level, &root->transform()));
        if (!scene) {
            GameDebug::LogError("Level play: level " + std::to_string(m_Level) + " has no runner scene");
            return;
        }
        m_Controller = controller;
        GameBattleData data;
        data.level = m_Level;
        data.mapId = m_Level;
        const std::unique_ptr<BattleMapData> map = scene->LoadLocalData(m_Level);
        controller->onBattleFinish = [this](const BattleResult&) {
            m_EndFrame = vr::Time::frameCount();
            m_EndTime = vr::Time::time();
        };
        controller->InitBattle(&data, 1, scene, map.get(), config);
        controller->setBattleListener(this);
        WirePad(pad.get(), m_Controller);
        gameObject()->addComponent<AutoplayBot>();
        if (timeScale > 0 && timeScale != 1) vr::Time::setTimeScale(timeScale);
    }

    void update() override {
        MBattleController* controller = m_Controller.get();
        PlayerEntity* player = controller ? controller->me() : nullptr;
        if (m_EndFrame >= 0 && vr::Time::frameCount() >= m_EndFrame + endLinger) vr::Engine::current().requestQuit();
        if (!player || !controller->GameStarted() || controller->gameEnd()) return;
        if (!m_StartTime) m_StartTime = vr::Time::time();
        // The boss fight plays at the game's own pace: its blows and swings are timed.
        if (player->curTargetBoss() && vr::Time::timeScale() != 1) vr::Time::setTimeScale(1);
    }

    void onApplicationQuit() override {
        auto& out = vr::Engine::current().report()["levelPlay"];
        out["level"] = m_Level;
        const MBattleController* controller = m_Controller.get();
        if (!controller) return;
        controller->runRecord().WriteJson(out);
        const PlayerEntity* player = controller->me();
        out["health"] = player ? player->healthValue() : 0.f;
        if (player) {
            const vr::Vector3 at = player->transform().position();
            out["at"] = {at.x, at.y, at.z};
        }
        // Game seconds from the start to the end of the run (or to now, when it has not ended).
        out["seconds"] = (m_EndFrame >= 0 ? m_EndTime : vr::Time::time()) - m_StartTime.value_or(0);
    }

private:
    vr::Handle<MBattleController> m_Controller;
    int m_Level = 1;
    long long m_EndFrame = -1;
    double m_EndTime = 0;
    std::optional<double> m_StartTime;
};
VR_REGISTER_COMPONENT(LevelPlayDemo);

} // namespace
