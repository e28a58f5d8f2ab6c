/*
 * Runs the result screen from its data to the player's choice. SetData stores a result and clears
 * the flags, WillLoadView fills the panel and writes the run report, and OnLoadedViewEnd counts
 * towards the next interstitial. The click handlers either leave at once through Leave or open a
 * rewarded video through PlayVideo, whose end comes back to OnSkipAdEnd or OnMultiAdEnd. m_Leaving
 * and m_AdOpen together form Busy, the gate in front of every choice. The interstitial counters
 * are static and so carry over from one screen to the next.
 */
#include "game/meta/MResultUIViewController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/meta/RankProgress.h"
#include "game/meta/ResultSceneUI.h"
#include "game/res/AudioController.h"
#include "game/sdk/AdManager.h"
#include "game/shell/Game.h"
#include "game/shell/GameBattleHost.h"
#include "game/shell/GameUser.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MResultUIViewController);

int MResultUIViewController::s_count = 0;
// Starting at 1 lets the very first screen reach the gap.
int MResultUIViewController::ShowAdCount = 1;

namespace {
// Returns a live reference into the run report, creating the entry if needed. Without an engine
// the callers get a shared scratch value instead, so they can write without checking.
nlohmann::json& MetaReport(const char* key) {
    static nlohmann::json scratch;
    vr::Engine* engine = vr::Engine::tryCurrent();
    return engine ? engine->report()["meta"][key] : scratch;
}

void Count(const char* what) {
    nlohmann::json& entry = MetaReport("result")[what];
    // A missing or non-numeric entry starts at 1.
    entry = entry.is_number() ? entry.get<int>() + 1 : 1;
}
} // namespace

void MResultUIViewController::Describe(vr::TypeBuilder<MResultUIViewController>& t) {
    // CountInterstitial passes this same string to invoke, so the two must be changed together.
    t.method("ShowInterstitial", &MResultUIViewController::ShowInterstitial);
}

void MResultUIViewController::Init(const PersonalResultPanelData& data) {
    SetData(std::make_unique<PersonalResultPanelData>(data));
}

// Makes this the latest screen and opens it to a choice and a bonus again. A panel that already
// exists is refilled here; otherwise WillLoadView does it.
void MResultUIViewController::SetData(std::unique_ptr<PersonalResultPanelData> data) {
    ResultUIViewController::SetData(std::move(data));
    s_Latest = this;
    m_Leaving = m_AdOpen = m_BonusTaken = false;
    if (ResultSceneUI* shown = panel(); shown && m_Data) shown->Init(*m_Data);
}

AdManager* MResultUIViewController::adManager() {
    if (s_Ads) return s_Ads;
    const Game* game = Game::Instance();
    return game ? game->adManager() : nullptr;
}

ResultSceneUI* MResultUIViewController::panel() const { return m_PersonalResultPanel.get(); }

void MResultUIViewController::WillLoadView(LoadEnd onEnd) {
    if (!m_PersonalResultPanel) BuildPanel();
    // A copy, with default values when no result was set, so the panel and the sound need no null
    // checks.
    const PersonalResultPanelData shown = m_Data ? *m_Data : PersonalResultPanelData{};
    if (ResultSceneUI* p = panel()) {
        p->Init(shown);
        ShowRank(*p, shown);
    }
    if (AudioController* audio = AudioController::instance())
        audio->PlayBattleSound(shown.win ? "sound_win" : "sound_lose", vr::Vector3{0.f}, shown.win ? 0.75f : 1.f);
    // Counted before the interstitial can be due, because ShowInterstitial records this number as
    // the screen it appeared on.
    Count("screens");
    ReportResult();
    ResultUIViewController::WillLoadView(std::move(onEnd));
}

void MResultUIViewController::ShowRank(ResultSceneUI& shownOn, const PersonalResultPanelData& shown) {
    const Game* game = Game::Instance();
    const GameUser* user = game ? game->user() : nullptr;
    if (!user) return;
    // Loading the view again would otherwise leave two strips on the panel.
    if (RankProgress* old = m_Rank.get()) old->gameObject()->destroy();
    const int64_t now = GameBattleHost::TotalStars(*user);
    const GameBattleHost::StarChange& change = GameBattleHost::instance().lastStarChange();
    // The bar counts up the stars this result added (a win recorded just before the screen).
    const int64_t from = shown.win && change.level == shown.level && change.after == now ? change.before : now;
    m_Rank = RankProgress::ShowStars(&shownOn.transform(), from, now);
}

void MResultUIViewController::ReportResult() const {
    vr::Engine* engine = vr::Engine::tryCurrent();
    if (!engine || !m_Data) return;
    nlohmann::json& results = engine->report()["results"];
    // The first result of a run finds no array here and has to create it.
    if (!results.is_array()) results = nlohmann::json::array();
    // "score" keeps the coin figure even for a loss, while "coin" holds what was paid. "bonus"
    // starts at 0 and is filled in by ApplyBonus if the player earns it.
    results.push_back({{"level", m_Data->level},
                       {"mapId", m_Data->mapId},
                       {"win", m_Data->win},
                       {"score", m_Data->coin},
                       {"coin", m_Data->win ? m_Data->coin : 0.f}, // a loss pays nothing
                       {"star", m_Data->win ? m_Data->star : 0}, // nor earns stars
                       {"bonus", 0}});
}

void MResultUIViewController::BuildPanel() {
    ResultSceneUI* p = InstantiateWith<ResultSceneUI>(panelPath, &transform());
    if (!p) return;
    p->SetViewController(this);
    // Passed twice, as the owning object and as the interface that receives the presses.
    p->uiListener(this, this);
    m_PersonalResultPanel = vr::Handle<ResultSceneUI>(p);
}

void MResultUIViewController::OnLoadedViewEnd() {
    ResultUIViewController::OnLoadedViewEnd();
    // Asks for an interstitial ahead of time when none is ready, before the count below may
    // schedule one.
    if (AdManager* ads = adManager(); ads && !ads->isInterstitialReady()) {
        ads->LoadInterstitialAd();
        GameDebug::Log("加载插屏广告");
    }
    CountInterstitial();
    const LaunchOptions& options = LaunchOptions::instance();
    if (options.autoplay && options.frames < 0) {
        // A bot's run without a frame limit plays one level and ends at its result.
        if (vr::Engine* engine = vr::Engine::tryCurrent()) engine->requestQuit();
    }
}

// Shows an interstitial once s_count reaches the gap, then draws a new gap. With a gap of 3, two
// screens only raise the count to 1 and 2, and the third resets it to 0 and schedules the advert.
// Without an engine the gap is 1, so each screen schedules one.
void MResultUIViewController::CountInterstitial() {
    if (++s_count < ShowAdCount) return;
    s_count = 0;
    vr::Engine* engine = vr::Engine::tryCurrent();
    ShowAdCount = engine ? engine->random().range(1, 4) : 1;
    invoke("ShowInterstitial", interstitialDelay);
}

void MResultUIViewController::ShowInterstitial() {
    GameDebug::LogShowy("播放广告");
    // Counting first also makes sure the "result" entry is an object, which the value() call below
    // requires.
    Count("interstitials");
    if (vr::Engine* engine = vr::Engine::tryCurrent()) {
        // The result screens (counted from 1) that put an interstitial up.
        nlohmann::json& shown = engine->report()["ads"]["interstitials"];
        if (!shown.is_array()) shown = nlohmann::json::array();
        shown.push_back(MetaReport("result").value("screens", 0));
    }
    // The three callbacks are empty because nothing on this screen waits for the interstitial to
    // end.
    if (AdManager* ads = adManager()) ads->ShowInterstitialAd({}, {}, {});
}

void MResultUIViewController::WillHideView() {
    ResultUIViewController::WillHideView();
    // Drops an interstitial still waiting out its delay, so it does not open over whatever follows
    // this screen.
    cancelInvoke();
}

void MResultUIViewController::OnViewDelete() {
    ResultUIViewController::OnViewDelete();
    if (ResultSceneUI* p = panel()) p->gameObject()->destroy();
    // An empty handle makes the next WillLoadView build a new panel.
    m_PersonalResultPanel.reset();
}

void MResultUIViewController::onDestroy() {
    m_Data.reset();
    ResultUIViewController::onDestroy();
}

// Claims the screen's single choice. It also refuses while an advert is open, and m_Leaving stays
// set until the next SetData.
bool MResultUIViewController::Leave() {
    if (Busy()) return false;
    m_Leaving = true;
    return true;
}

void MResultUIViewController::OnClickAgain() {
    // The data is checked first so that a press without a result does not use up the choice.
    if (!m_Data || !Leave()) return;
    if (Game* game = Game::Instance()) game->LoadGame(m_Data->level, true, m_Data->mapId);
}

void MResultUIViewController::OnClickNext() {
    if (!Leave()) return;
    if (Game* game = Game::Instance()) {
        // The sequence must advance before the load, which starts whatever level is current; the
        // other way round the same level would run again.
        game->NextLevel();
        game->LoadCurLevelGame(true);
    }
}

// Loads the sequence's current level without advancing it, unlike OnClickAgain, which replays the
// level and map of the result itself.
void MResultUIViewController::OnClickGoBack() {
    if (!Leave()) return;
    if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

bool MResultUIViewController::OnBackKey() {
    OnClickGoBack();
    // True even when the press was ignored because the screen is busy.
    return true;
}

void MResultUIViewController::OnClickSkip() {
    // Only checks Busy and does not call Leave, so a skipped or failed video leaves the other
    // choices open.
    if (Busy()) return;
    GameDebug::Log("观看广告跳关");
    PlayVideo(&MResultUIViewController::OnSkipAdEnd);
}

void MResultUIViewController::OnClickAdMulti() {
    // A loss paid nothing, so there is nothing to multiply.
    if (Busy() || m_BonusTaken || !m_Data || !m_Data->win) return;
    GameDebug::Log("播放广告");
    PlayVideo(&MResultUIViewController::OnMultiAdEnd);
}

void MResultUIViewController::PlayVideo(void (MResultUIViewController::*onEnd)(Ad, const std::string&)) {
    // Set before the advert is asked for, since the answer can come before this method returns, as
    // it does below when there is no ad manager. Set afterwards, it would stay true and block
    // every later press.
    m_AdOpen = true;
    if (AudioController* audio = AudioController::instance()) audio->PauseMusic();
    // The advert may answer after the screen is gone: the handle drops that answer.
    const vr::Handle<MResultUIViewController> self(this);
    auto answer = [self, onEnd](Ad ad, const std::string& message) {
        if (MResultUIViewController* display = self.get()) (display->*onEnd)(ad, message);
    };
    // The three outcomes are folded into one call carrying an Ad value, so each end handler sees
    // the whole result in one place.
    auto reward = [answer] { answer(Ad::Reward, {}); };
    auto skip = [answer] { answer(Ad::Skip, {}); };
    auto fail = [answer](const std::string& message) { answer(Ad::Fail, message); };
    if (AdManager* ads = adManager())
        ads->PlayVideoAd(reward, skip, fail);
    else
        fail(AdManager::VideoNotReady);
}

void MResultUIViewController::OnSkipAdEnd(Ad ad, const std::string& message) {
    // Cleared before OnClickNext, whose Leave would refuse while an advert counts as open.
    m_AdOpen = false;
    if (AudioController* audio = AudioController::instance()) audio->ResumeMusic();
    if (ad == Ad::Reward) {
        OnClickNext();
        return;
    }
    if (ad == Ad::Fail) ShowFailure(message);
}

void MResultUIViewController::OnMultiAdEnd(Ad ad, const std::string& message) {
    m_AdOpen = false;
    if (AudioController* audio = AudioController::instance()) audio->ResumeMusic();
    // Unlike a skip, the reward keeps the player on this screen, where they can still choose how
    // to leave.
    if (ad == Ad::Reward) ApplyBonus();
    if (ad == Ad::Fail) ShowFailure(message);
}

// Tops the reward up to adMulti times. For c = 50 the bonus is 450, and together with the 50
// already paid the screen shows 500. The 9 here is adMulti minus one, so the two must change
// together.
void MResultUIViewController::ApplyBonus() {
    if (m_BonusTaken || !m_Data) return;
    m_BonusTaken = true;
    // The level paid c when it ended; nine more make ten times the reward. Credited and saved
    // before the screen shows the sum.
    const float c = m_Data->coin;
    const double bonus = 9.0 * c;
    // UpdateCoin is given the new total, not the amount to add.
    if (Game* game = Game::Instance())
        if (GameUser* user = game->user()) user->UpdateCoin(user->coin() + bonus, false);
    m_Data->coin = c * adMulti;
    if (ResultSceneUI* p = panel()) {
        p->HideAdMultiBtn();
        p->SetAddScore(m_Data->coin);
    }
    GameDebug::Log(StringFormat::Format("ad multi:{0}  coin:{1}", adMulti, m_Data->coin));
    Count("bonuses");
    if (vr::Engine* engine = vr::Engine::tryCurrent()) {
        nlohmann::json& results = engine->report()["results"];
        // The bonus goes onto the last entry only if it is for this level, so that it is not
        // written to another level's result.
        if (results.is_array() && !results.empty() && results.back().value("level", -1) == m_Data->level)
            results.back()["bonus"] = bonus;
    }
}

void MResultUIViewController::ShowFailure(const std::string& message) {
    // A failure without text is passed over silently.
    if (message.empty()) return;
    // The rotation's own failure is a text key; a network's message is shown as it came.
    Game* game = Game::Instance();
    if (game)
        game->ShowNoticePanel(message == AdManager::VideoNotReady ? Localization::instance().GetValue(message)
                                                                  : message);
}

void MResultUIViewController::OnProgressAnimEnd() {
    GameDebug::Log(StringFormat::Format("OnProgressAnimEnd  m_Data.level:{0}", m_Data ? m_Data->level : 0));
}
