/*
 * Answers the battle displays' questions and requests by passing them to the current game and its
 * profile, which are looked up anew in each call. Without a game or profile the getters return
 * zero, an empty name or the default level count, and the requests do nothing. The object itself
 * keeps just an advert manager pointer, which it does not own, and the star totals around the last
 * recorded win.
 */
#include "game/shell/GameBattleHost.h"

#include <numeric>

#include "game/battle/BattleResult.h"
#include "game/sdk/AdManager.h"
#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/util/Localization.h"

namespace {
GameUser* Profile() {
    const Game* game = Game::Instance();
    return game ? game->user() : nullptr;
}

// Registered at start-up so the battle displays reach the game without including it.
const bool registered = [] {
    IBattleGameHost::set(&GameBattleHost::instance());
    return true;
}();
} // namespace

GameBattleHost& GameBattleHost::instance() {
    // Built on the first call, so the registration above can use it during static initialisation,
    // whatever the order.
    static GameBattleHost host;
    return host;
}

int64_t GameBattleHost::TotalStars(const GameUser& user) {
    const auto& stars = user.levelStars();
    // The 64-bit start value sets the type of the running sum; a plain 0 would add up in int.
    return std::accumulate(stars.begin(), stars.end(), int64_t{0});
}

int64_t GameBattleHost::myPlayerId() const { return Profile() ? Profile()->id() : 0; }
std::string GameBattleHost::userName() const { return Profile() ? Profile()->name() : std::string(); }
double GameBattleHost::coins() const { return Profile() ? Profile()->coin() : 0; }
int32_t GameBattleHost::diamonds() const { return Profile() ? Profile()->diamond() : 0; }
int GameBattleHost::profileLevel() const { return Profile() ? Profile()->level() : 0; }
int GameBattleHost::GetStar(int level) const { return Profile() ? Profile()->GetStar(level) : 0; }
int GameBattleHost::maxLevel() const { return Game::maxLevel(); }
vr::UiEvent<double>& GameBattleHost::onUpdateCoin() { return GameUser::onUpdateCoin; }
vr::UiEvent<int32_t>& GameBattleHost::onUpdateDiamond() { return GameUser::onUpdateDiamond; }

void GameBattleHost::RecordResult(const BattleResult& result) {
    GameUser* profile = Profile();
    // A lost battle changes nothing, so m_LastStarChange still describes the last win.
    if (!profile || !result.win) return;
    // Read before the update, because afterwards the old total can no longer be worked out from
    // the profile.
    const int64_t before = TotalStars(*profile);
    // Stars first: each update saves the whole profile, so both are stored whatever follows.
    profile->UpdateLevelStar(result.level, result.star);
    profile->UpdateCoin(profile->coin() + result.score, false);
    m_LastStarChange = {result.level, before, TotalStars(*profile)};
}

void GameBattleHost::LoadCurLevelGame() {
    if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void GameBattleHost::NextLevel() {
    if (Game* game = Game::Instance()) game->NextLevel();
}

void GameBattleHost::ShowNotice(const std::string& text) {
    if (Game* game = Game::Instance()) game->ShowNoticePanel(text);
}

void GameBattleHost::PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail) {
    if (m_AdManager) {
        m_AdManager->PlayVideoAd(std::move(onSuc), std::move(onSkip), std::move(onFail));
        return;
    }
    // With no manager the failure is reported within this call, and the other two callbacks are
    // never run.
    if (onFail) onFail(Localization::instance().GetValue(AdManager::VideoNotReady));
}
