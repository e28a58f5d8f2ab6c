/*
 * Gives the demo a game object that holds its own battle config and game data, and answers a
 * request to enter a battle with a count and no controller.
 */
#include "app/demo/MetaDemoGame.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleDataConfig.h"
#include "game/shell/MGameData.h"

VR_REGISTER_COMPONENT(MetaDemoGame);

BattleDataConfig* MetaDemoGame::battleDataConfig() const { return gameObject()->getComponent<BattleDataConfig>(); }

ViewController* MetaDemoGame::EnterBattleScene(std::unique_ptr<BattleData> /*battleData*/,
                                               bool /*useDefaultLoadingAnim*/) {
    // Null tells the caller that no battle screen was opened.
    ++m_LevelsAsked;
    return nullptr;
}

void MetaDemoGame::PreInit() {
    Game::PreInit();
    data(std::make_unique<MGameData>());
}
