#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"

struct BattleResult;

// What the battle displays need from the game around them (profile, level sequence, adverts,
// notices). The game registers its implementation at start-up; battle code never includes the
// game shell. Without one registered the displays work with defaults and do nothing outside.
class IBattleGameHost {
public:
    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const std::string&)>;

    virtual ~IBattleGameHost() = default;

    static IBattleGameHost* instance();
    // Replaces the registered host (null clears it). The caller keeps ownership.
    static void set(IBattleGameHost* host);

    virtual int64_t myPlayerId() const = 0;
    virtual std::string userName() const = 0;
    virtual double coins() const = 0;
    virtual int32_t diamonds() const = 0;
    // The profile's level (the highest reached) and a level's stars.
    virtual int profileLevel() const = 0;
    virtual int GetStar(int level) const = 0;
    virtual int maxLevel() const = 0;
    // Raised with the new value after the profile changed it.
    virtual vr::UiEvent<double>& onUpdateCoin() = 0;
    virtual vr::UiEvent<int32_t>& onUpdateDiamond() = 0;

    // Stars of a won battle raised, then its coins added, in one save.
    virtual void RecordResult(const BattleResult& result) = 0;
    virtual void LoadCurLevelGame() = 0;
    virtual void NextLevel() = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail) = 0;
};
