#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleDataConfig.h"
#include "game/nav/ViewControllerNav.h"
#include "game/shell/Game.h"
#include "game/shell/MGameData.h"
#include "game/shell/MLocalUserData.h"

// A game that writes down its start-up steps and the levels it is asked to enter, instead of
// opening them.
class RecordingGame : public Game {
    VR_COMPONENT(RecordingGame, Game)
public:
    vr::Handle<BattleDataConfig> config;
    std::vector<std::string> steps;
    std::vector<std::pair<int, int>> entered; // level, map id

    BattleDataConfig* battleDataConfig() const override { return config.get(); }
    std::unique_ptr<LocalUserData> GetLocalUserData() override {
        steps.push_back("GetLocalUserData");
        return ReadLocalUserData(std::make_unique<MLocalUserData>());
    }
    ViewController* EnterBattleScene(std::unique_ptr<BattleData> battleData, bool) override {
        entered.emplace_back(battleData->level, battleData->mapId);
        return nullptr;
    }

    // A game object with a level configuration, as the launch scene has.
    static RecordingGame* Create(int maxLevel = 4, int loopMaxLevel = 4, const std::string& name = "Game") {
        vr::SceneObject* obj = vr::SceneObject::create(name);
        auto* config = obj->addComponent<BattleDataConfig>();
        config->maxLevel = maxLevel;
        config->loopMaxLevel = loopMaxLevel;
        obj->setActive(false); // the configuration is in place before the game wakes
        auto* game = obj->addComponent<RecordingGame>();
        game->config = config;
        obj->setActive(true);
        return game;
    }

protected:
    void PreInit() override {
        Game::PreInit();
        data(std::make_unique<MGameData>());
        steps.push_back(std::string("PreInit settings:") + (gameSetting() ? "yes" : "no"));
    }
    void _Awake() override { steps.push_back(std::string("_Awake awake:") + (vr::Screen::keepAwake() ? "yes" : "no")); }
    void _Start() override {
        steps.push_back("_Start profile level:" + std::to_string(curLevel()) + " root:" + (rootNav() ? "yes" : "no") +
                        " top:" + (rootNav() && rootNav()->GetPeek() ? rootNav()->GetPeek()->type().name : "none"));
    }
};
