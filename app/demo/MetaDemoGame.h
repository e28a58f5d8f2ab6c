#pragma once
#include <memory>

#include "game/shell/Game.h"
#include "game/shell/MLocalUserData.h"

// The game singleton of the meta screens' demo: the real profile, settings and notices, but
// levels are never entered (the demo turns pages instead).
class MetaDemoGame : public Game {
    VR_COMPONENT(MetaDemoGame, Game)
public:
    BattleDataConfig* battleDataConfig() const override;
    std::unique_ptr<LocalUserData> GetLocalUserData() override {
        return ReadLocalUserData(std::make_unique<MLocalUserData>());
    }
    ViewController* EnterBattleScene(std::unique_ptr<BattleData>, bool) override;
    int levelsAsked() const { return m_LevelsAsked; }

protected:
    void PreInit() override;

private:
    int m_LevelsAsked = 0;
};
