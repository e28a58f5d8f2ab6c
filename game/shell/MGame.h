#pragma once
#include "engine/core/Handle.h"
#include "game/shell/Game.h"

class MGameData;
class MGameUser;
class StandInBattleDisplayController;

// The runner game's singleton: its profile is an MGameUser, its level configuration sits on
// its own object, and a level opens in the stand-in battle display.
class MGame : public Game {
    VR_COMPONENT(MGame, Game)
public:
    MGame();
    MGame(const MGame& other);
    ~MGame() override;
    static void Describe(vr::TypeBuilder<MGame>& t);

    static MGame* Instance() { return dynamic_cast<MGame*>(Game::Instance()); }

    GameData* data() const override;
    // Only an MGameData is taken; anything else leaves the game without one.
    void data(std::unique_ptr<GameData> value) override;
    BattleDataConfig* battleDataConfig() const override { return m_BattleDataConfig.get(); }
    MGameUser* MUser() const;

    std::unique_ptr<LocalUserData> GetLocalUserData() override;
    ViewController* EnterBattleScene(std::unique_ptr<BattleData> battleData, bool useDefaultLoadingAnim) override;
    StandInBattleDisplayController* battleDisplay() const;
    void WriteReport(nlohmann::json& out) const override;

protected:
    void PreInit() override;
    void _Awake() override;

private:
    vr::Handle<BattleDataConfig> m_BattleDataConfig;
    std::unique_ptr<MGameData> m_GameData;
    vr::Handle<StandInBattleDisplayController> m_BattleDisplay;
};
