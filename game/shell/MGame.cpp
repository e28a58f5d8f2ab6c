#include "game/shell/MGame.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleDataConfig.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/ResourceManager.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/MGameData.h"
#include "game/shell/MLocalUserData.h"
#include "game/shell/StandInBattleDisplayController.h"

VR_REGISTER_COMPONENT(MGame);

MGame::MGame() = default;

MGame::MGame(const MGame& other) : Game(other), m_BattleDataConfig(other.m_BattleDataConfig) {}

MGame::~MGame() = default;

void MGame::Describe(vr::TypeBuilder<MGame>& t) { t.field("m_BattleDataConfig", &MGame::m_BattleDataConfig); }

GameData* MGame::data() const { return m_GameData.get(); }

void MGame::data(std::unique_ptr<GameData> value) {
    if (auto* runner = dynamic_cast<MGameData*>(value.get())) {
        value.release();
        m_GameData.reset(runner);
    } else {
        m_GameData.reset();
    }
}

StandInBattleDisplayController* MGame::battleDisplay() const { return m_BattleDisplay.get(); }

MGameUser* MGame::MUser() const { return m_GameData ? m_GameData->user() : nullptr; }

void MGame::PreInit() {
    Game::PreInit();
    m_GameData = std::make_unique<MGameData>();
}

void MGame::_Awake() {
    Game::_Awake();
    if (!m_BattleDataConfig) m_BattleDataConfig = gameObject()->getComponentDerived<BattleDataConfig>();
}

std::unique_ptr<LocalUserData> MGame::GetLocalUserData() {
    return ReadLocalUserData(std::make_unique<MLocalUserData>());
}

ViewController* MGame::EnterBattleScene(std::unique_ptr<BattleData> battleData, bool useDefaultLoadingAnim) {
    ViewControllerNav* nav = rootNav();
    if (!nav) {
        GameDebug::LogError("MGame: a level was asked for before the displays exist");
        return nullptr;
    }
    if (useDefaultLoadingAnim)
        if (auto* loading = InstantiateWith<ViewControllerLoadAnimation>(ResourceManager::sceneLoadingAnimPath))
            nav->ReplaceUIChangeAnimation(loading);
    auto* display = nav->LoadDisplay<StandInBattleDisplayController>();
    display->SetData(std::move(battleData));
    m_BattleDisplay = display;
    NoteDisplay(StandInBattleDisplayController::staticTypeName(), true);
    return display;
}

void MGame::WriteReport(nlohmann::json& out) const {
    Game::WriteReport(out);
    if (const MGameUser* profile = MUser(); profile && out.contains("profile"))
        out["profile"]["curRoleId"] = profile->curRoleId();
    if (const StandInBattleDisplayController* display = m_BattleDisplay.get(); display && display->data()) {
        out["level"] = display->data()->level;
        out["mapId"] = display->data()->mapId;
    }
}
