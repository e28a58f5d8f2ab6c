#pragma once
#include "game/battle/IBattleGameHost.h"

class AdManager;
class GameUser;

// The battle displays' view of the game: the singleton's profile, level sequence and notices.
// Registered for the whole run; it reads the singleton live, so it works before and after one.
class GameBattleHost : public IBattleGameHost {
public:
    static GameBattleHost& instance();

    // The adverts the skip button plays; without one a skip fails with "video_not_ready".
    void SetAdManager(AdManager* adManager) { m_AdManager = adManager; }

    // The stars of all levels together before and after the last won result was recorded.
    struct StarChange {
        int level = 0;
        int64_t before = 0;
        int64_t after = 0;
    };
    const StarChange& lastStarChange() const { return m_LastStarChange; }
    static int64_t TotalStars(const GameUser& user);

    int64_t myPlayerId() const override;
    std::string userName() const override;
    double coins() const override;
    int32_t diamonds() const override;
    int profileLevel() const override;
    int GetStar(int level) const override;
    int maxLevel() const override;
    vr::UiEvent<double>& onUpdateCoin() override;
    vr::UiEvent<int32_t>& onUpdateDiamond() override;
    void RecordResult(const BattleResult& result) override;
    void LoadCurLevelGame() override;
    void NextLevel() override;
    void ShowNotice(const std::string& text) override;
    void PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail) override;

private:
    AdManager* m_AdManager = nullptr;
    StarChange m_LastStarChange;
};
