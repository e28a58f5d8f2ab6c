/*
 * Runs videos, interstitials and banners over one list of networks, with a separate index for each
 * kind. A video or interstitial show stores the caller's callbacks in a request, attaches handlers
 * to the current network and starts it; the event that answers ends the request, moves the index
 * on, loads there and only then runs the callback. Banners have no request: their events move the
 * rotation directly, and their index is kept in the preference store, not in a member. Init has to
 * come before any show, and Release cuts the networks off from this object.
 */
#include "game/sdk/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "game/sdk/HostText.h"
#include "game/util/DoActionDelay.h"
#include "game/util/GameDebug.h"

AdManager::AdManager(vr::PrefStore& store) : m_Store(store) {}

// Harmless after an explicit Release, which runs its body only once.
AdManager::~AdManager() { Release(); }

void AdManager::Init(std::vector<std::unique_ptr<AdController>> adControllers) {
    m_AdControllers = std::move(adControllers);
    // Every network is initialised before the first load is asked of any of them.
    for (auto& c : m_AdControllers) c->Init();
    // Publishes the counters already here, so the report has its video entry even if no video is
    // ever requested.
    Report();
    // With no networks every index stays unset: there is nothing to draw from.
    if (m_AdControllers.empty()) return;
    if (m_CurVideoIndex == NotInitIndex) m_CurVideoIndex = DrawIndex();
    if (m_CurInterstitialIndex == NotInitIndex) m_CurInterstitialIndex = DrawIndex();
    // A banner index stored earlier is kept, even one too large for this list. The range check
    // below then skips the load, and ShowBanner wraps the index later.
    if (curBannerIndex() == NotInitIndex) SetBannerIndex(DrawIndex());
    // Listen before the first load, so its events (and the first show's) reach us.
    LoadVideoAd();
    LoadInterstitialAd();
    const int banner = curBannerIndex();
    if (InRange(banner)) {
        GameDebug::Log("LoadBanner curBannerIndex:" + std::to_string(banner) + " ");
        AttachBannerEvents(*m_AdControllers[banner]);
        m_AdControllers[banner]->LoadBanner();
    }
}

bool AdManager::isVideoReady() const {
    return InRange(m_CurVideoIndex) && m_AdControllers[m_CurVideoIndex]->IsVideoReady();
}

bool AdManager::isInterstitialReady() const {
    return InRange(m_CurInterstitialIndex) && m_AdControllers[m_CurInterstitialIndex]->IsInterstitialReady();
}

int AdManager::curBannerIndex() const {
    const int stored = m_Store.getInt(BannerIndexKey, NotInitIndex);
    return stored < 0 ? NotInitIndex : stored;
}

void AdManager::SetBannerIndex(int index) { m_Store.setInt(BannerIndexKey, index); }

int AdManager::DrawIndex() const {
    vr::Engine* engine = vr::Engine::tryCurrent();
    // Without an engine there is no random source and the first network is taken. Callers must
    // rule out an empty list first, as Init does.
    return engine ? engine->random().range(0, static_cast<int>(m_AdControllers.size())) : 0;
}

void AdManager::LogRange(const char* name, int index) const {
    GameDebug::LogError(std::string("out of range,") + name + ":" + std::to_string(index) +
                        "   m_AdControllers.Count:" + std::to_string(m_AdControllers.size()));
}

// --- rewarded video ---

void AdManager::LoadVideoAd() {
    if (!InRange(m_CurVideoIndex)) {
        LogRange("m_CurVideoIndex", m_CurVideoIndex);
        return;
    }
    AdController& c = *m_AdControllers[m_CurVideoIndex];
    AttachVideoEvents(c);
    c.LoadVideoAd();
}

void AdManager::PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail) {
    // The replaced request was counted in requests but adds to no outcome, so the outcomes can sum
    // to less than requests.
    if (m_VideoRequest.Waiting()) GameDebug::Log("a new video request replaces an unanswered one");
    // Videos and interstitials draw from the same counter, so an id is not used twice and a late
    // time-out check can tell its own request from a newer one.
    const uint64_t id = ++m_LastRequestId;
    m_VideoRequest.Begin(id, std::move(onSuc), std::move(onSkip), std::move(onFail));
    ++m_VideoCounts.requests;
    Report();
    // True before Init or with no networks. The request fails right here instead of through
    // EndVideo, as there is no current network to move on from.
    if (!InRange(m_CurVideoIndex)) {
        LogRange("m_CurVideoIndex", m_CurVideoIndex);
        ++m_VideoCounts.failures;
        Report();
        Run(m_VideoRequest.End(AdOutcome::Fail, VideoNotReady), "video failure callback");
        return;
    }
    AdController& c = *m_AdControllers[m_CurVideoIndex];
    AttachVideoEvents(c);
    c.PlayVideoAd();
    // The network may answer inside PlayVideoAd, and the callback may already have asked for
    // another video. If request 7 was answered and 8 now waits, Waiting is true but the id
    // differs, and 8 has set its own timer.
    if (!m_VideoRequest.Waiting() || m_VideoRequest.Id() != id) return; // answered at once
    if (!vr::Engine::tryCurrent()) return;                              // no frames, no clock
    std::weak_ptr<AdManager*> self = m_Self;
    DoActionDelay::DelayAction(videoTimeOutSec, [self, id] {
        if (auto manager = self.lock()) (*manager)->CheckVideoTimeOut(id);
    });
}

// The delayed check is not cancelled when an answer arrives, so it has to recognise that it is out
// of date. If request 7 was answered after 5 seconds and 8 began at 10, the check for 7 finds id 8
// at 30 seconds and leaves it alone.
void AdManager::CheckVideoTimeOut(uint64_t requestId) {
    // Once the advert is on screen the viewer decides how long it takes.
    if (!m_VideoRequest.Waiting() || m_VideoRequest.Id() != requestId || m_VideoRequest.Opened()) return;
    vr::Log::warning("播放广告没有返回");
    // Counted under timeouts and not under failures, though the caller gets the same message as
    // when no network is available.
    EndVideo(AdOutcome::Fail, VideoNotReady, m_VideoCounts.timeouts);
}

// With three networks, index 2 moves to (2 + 1) % 3 = 0. The old network loses its handlers before
// the index changes, because afterwards nothing here points to it. A single network keeps its
// index and handlers and is just loaded again.
void AdManager::NextVideoController() {
    if (m_AdControllers.size() > 1) {
        if (InRange(m_CurVideoIndex)) m_AdControllers[m_CurVideoIndex]->ReleaseVideoEvent();
        m_CurVideoIndex = (m_CurVideoIndex + 1) % static_cast<int>(m_AdControllers.size());
        GameDebug::Log("加载下一类广告：" + m_AdControllers[m_CurVideoIndex]->TypeName());
    }
    if (!m_AdControllers.empty()) LoadVideoAd();
}

// The counter is a reference to one field of m_VideoCounts, so each ending picks its own total.
// End gives back the callback as a call to make later, which lets the counting and the rotation
// finish first.
void AdManager::EndVideo(AdOutcome outcome, const std::string& message, int& counter) {
    auto call = m_VideoRequest.End(outcome, message);
    ++counter;
    Report();
    NextVideoController(); // before the callback, which may ask for the next video at once
    Run(call, "video callback");
}

// Writes running totals over the previous ones, so calling it repeatedly counts nothing twice.
// Without an engine the counters still advance and only the report is skipped.
void AdManager::Report() const {
    vr::Engine* engine = vr::Engine::tryCurrent();
    if (!engine) return;
    auto& video = engine->report()["ads"]["video"];
    video["requests"] = m_VideoCounts.requests;
    video["rewards"] = m_VideoCounts.rewards;
    video["skips"] = m_VideoCounts.skips;
    video["failures"] = m_VideoCounts.failures;
    video["timeouts"] = m_VideoCounts.timeouts;
}

void AdManager::Run(const std::function<void()>& call, const char* what) {
    // Calling an empty std::function would throw, so an outcome with nothing to call is passed
    // over.
    if (call) vr::guarded(what, call);
}

// Assigning replaces the handler stored before, so attaching ahead of both the load and the show
// does not make an event arrive twice. The lambdas hold a plain this pointer, so they must be
// cleared before the manager goes away; Release does that.
void AdManager::AttachVideoEvents(AdController& c) {
    c.onVideoAdLoaded = [this](const std::string& m) { OnVideoAdLoaded(m); };
    c.onVideoAdFailedToLoad = [this](const std::string& m) { OnVideoAdFailedToLoad(m); };
    c.onVideoAdOpening = [this] { OnVideoAdOpening(); };
    c.onVideoAdFailedToShow = [this](const std::string& m) { OnVideoAdFailedToShow(m); };
    c.onVideoAdClosed = [this] { OnVideoAdClosed(); };
    c.onVideoPlaySuc = [this](const std::string& m) { OnVideoAdUserEarnedReward(m); };
}

void AdManager::OnVideoAdLoaded(const std::string&) { vr::Log::info("OnVideoAdLoaded event received"); }

void AdManager::OnVideoAdFailedToLoad(const std::string& msg) {
    // A network with nothing to show is routine; the next show attempt asks it again.
    vr::Log::warning("OnVideoAdFailedToLoad event received with message: " + HostText::ForLog(msg));
}

void AdManager::OnVideoAdOpening() {
    vr::Log::info("OnVideoAdOpening event received");
    // From here the time-out no longer applies, and the request waits for a reward, a close or a
    // show failure.
    m_VideoRequest.MarkOpened();
}

void AdManager::OnVideoAdFailedToShow(const std::string& msg) {
    vr::Log::info("OnVideoAdFailedToShow event received with message: " + HostText::ForLog(msg));
    // The request may have ended already, for instance by time-out, while a lone network still has
    // its handlers attached.
    if (!m_VideoRequest.Waiting()) {
        vr::Log::info("no video request waits, failure dropped");
        return;
    }
    EndVideo(AdOutcome::Fail, HostText::Cap(msg), m_VideoCounts.failures);
}

void AdManager::OnVideoAdUserEarnedReward(const std::string& msg) {
    vr::Log::info("OnUserEarnedReward event received for " + HostText::ForLog(msg));
    if (!m_VideoRequest.Waiting()) {
        vr::Log::info("no video request waits, reward dropped");
        return;
    }
    // The reward is paid when it is earned, without waiting for the advert to close.
    EndVideo(AdOutcome::Reward, {}, m_VideoCounts.rewards);
}

void AdManager::OnVideoAdClosed() {
    vr::Log::info("OnVideoAdClosed event received");
    // A close counts as a skip only while the request is unanswered. After a reward the request
    // has ended, so the close that follows is not counted as well.
    if (!m_VideoRequest.Waiting()) {
        vr::Log::info("Video play suc ,ignore close event");
        return;
    }
    EndVideo(AdOutcome::Skip, {}, m_VideoCounts.skips);
}

// --- interstitial ---

void AdManager::LoadInterstitialAd() {
    if (!InRange(m_CurInterstitialIndex)) {
        LogRange("m_CurVideoIndex", m_CurInterstitialIndex);
        return;
    }
    AdController& c = *m_AdControllers[m_CurInterstitialIndex];
    AttachInterstitialEvents(c);
    c.LoadInterstitialAd();
}

// Unlike a video, an interstitial has no time-out and no counters: once started, it waits for an
// event from the network or for the next request to take its place.
void AdManager::ShowInterstitialAd(Callback onSuc, Callback onSkip, FailCallback onFail) {
    m_InterstitialRequest.Begin(++m_LastRequestId, std::move(onSuc), std::move(onSkip), std::move(onFail));
    if (!InRange(m_CurInterstitialIndex)) {
        LogRange("m_CurVideoIndex", m_CurInterstitialIndex);
        Run(m_InterstitialRequest.End(AdOutcome::Fail, VideoNotReady), "interstitial failure callback");
        return;
    }
    AdController& c = *m_AdControllers[m_CurInterstitialIndex];
    AttachInterstitialEvents(c);
    c.ShowInterstitialAd();
}

// Same turn-taking as for videos but on its own index, so the two kinds can be on different
// networks at the same time.
void AdManager::NextInterstitialConrtoller() {
    if (m_AdControllers.size() > 1) {
        if (InRange(m_CurInterstitialIndex)) m_AdControllers[m_CurInterstitialIndex]->ReleaseInterstitialEvent();
        m_CurInterstitialIndex = (m_CurInterstitialIndex + 1) % static_cast<int>(m_AdControllers.size());
    }
    if (!m_AdControllers.empty()) LoadInterstitialAd();
}

void AdManager::EndInterstitial(AdOutcome outcome, const std::string& message) {
    auto call = m_InterstitialRequest.End(outcome, message);
    // The next network is attached and loading before the callback runs, so the callback may ask
    // for another interstitial straight away.
    NextInterstitialConrtoller();
    Run(call, "interstitial callback");
}

void AdManager::AttachInterstitialEvents(AdController& c) {
    c.onInterstitialAdLoaded = [this](const std::string& m) { OnInterstitialAdLoaded(m); };
    c.onInterstitialAdFailedToLoad = [this](const std::string& m) { OnInterstitialAdFailedToLoad(m); };
    c.onInterstitialAdSuc = [this](const std::string& m) { OnInterstitialAdSuc(m); };
    c.onInterstitialAdFail = [this](const std::string& m) { OnInterstitialAdFailedToShow(m); };
    c.onInterstitialAdOpening = [this](const std::string& m) { OnInterstitialAdOpened(m); };
    c.onInterstitialAdClosed = [this](const std::string& m) { OnInterstitialAdClosed(m); };
    c.onInterstitialAdLeavingApplication = [this](const std::string& m) { OnInterstitialAdLeavingApplication(m); };
}

void AdManager::OnInterstitialAdLoaded(const std::string&) { vr::Log::info("OnInterstitialAdLoaded event received"); }

// Only logged: a failed load neither ends a waiting request nor moves the rotation on.
void AdManager::OnInterstitialAdFailedToLoad(const std::string& msg) {
    vr::Log::info("OnInterstitialAdFailedToLoad event received with message: " + HostText::ForLog(msg));
}

void AdManager::OnInterstitialAdSuc(const std::string&) {
    vr::Log::info("OnInterstitialAdSuc event received");
    if (!m_InterstitialRequest.Waiting()) {
        vr::Log::info("no interstitial request waits, success dropped");
        return;
    }
    // Interstitials have no reward; this outcome stands for a successful show.
    EndInterstitial(AdOutcome::Reward, {});
}

void AdManager::OnInterstitialAdFailedToShow(const std::string& msg) {
    vr::Log::info("OnInterstitialAdFailedToShow event received");
    if (!m_InterstitialRequest.Waiting()) {
        vr::Log::info("no interstitial request waits, failure dropped");
        return;
    }
    EndInterstitial(AdOutcome::Fail, HostText::Cap(msg));
}

void AdManager::OnInterstitialAdOpened(const std::string&) {
    vr::Log::info("OnInterstitialAdOpened event received");
    m_InterstitialRequest.MarkOpened();
}

void AdManager::OnInterstitialAdClosed(const std::string&) {
    vr::Log::info("OnInterstitialAdClosed event received");
    // Success and close can both arrive for one advert. The first of them ends the request, so a
    // close counts as a skip only when no success came before it.
    if (!m_InterstitialRequest.Waiting()) {
        vr::Log::info("InterstitialAd showed suc,ignore close event");
        return;
    }
    EndInterstitial(AdOutcome::Skip, {});
}

void AdManager::OnInterstitialAdLeavingApplication(const std::string&) {
    vr::Log::info("OnInterstitialAdLeavingApplication event received");
}

// --- banner ---

void AdManager::ShowBanner() {
    if (m_AdControllers.empty()) return;
    const int count = static_cast<int>(m_AdControllers.size());
    int index = curBannerIndex();
    // The stored index can come from a longer list: 5 with three networks becomes 5 % 3 = 2 and is
    // written back. An unset index is negative, passes this test and is caught by the range check
    // below.
    if (index >= count) {
        LogRange("curBannerIndex", index);
        index %= count;
        SetBannerIndex(index);
    }
    if (!InRange(index)) {
        LogRange("curBannerIndex", index);
        return;
    }
    AttachBannerEvents(*m_AdControllers[index]);
    m_AdControllers[index]->ShowBanner();
}

void AdManager::HideBanner() {
    const int index = curBannerIndex();
    if (InRange(index)) m_AdControllers[index]->HideBanner();
    else LogRange("curBannerIndex", index);
    // The rotation moves on even when the index named no network to hide.
    NextBannerController();
}

// With three networks, stored index 1 becomes 2 and is saved before the load, so the next
// ShowBanner reads the network that was loaded here. The old network's handlers are dropped first,
// as for the other kinds.
void AdManager::NextBannerController() {
    if (m_AdControllers.empty()) return;
    int index = curBannerIndex();
    if (m_AdControllers.size() > 1) {
        if (InRange(index)) m_AdControllers[index]->ReleaseBannerEvent();
        // An unset or stale index starts again from the first network.
        index = InRange(index) ? (index + 1) % static_cast<int>(m_AdControllers.size()) : 0;
        SetBannerIndex(index);
    }
    if (!InRange(index)) {
        LogRange("curBannerIndex", index);
        return;
    }
    AttachBannerEvents(*m_AdControllers[index]);
    // Only loads; nothing appears until ShowBanner is called.
    m_AdControllers[index]->LoadBanner();
}

void AdManager::AttachBannerEvents(AdController& c) {
    c.onBannerAdLoaded = [this](const std::string& m) { OnBannerAdLoaded(m); };
    c.onBannerAdFailedToLoad = [this](const std::string& m) { OnBannerAdFailedToLoad(m); };
    c.onBannerShowSuc = [this](const std::string& m) { OnBannerAdShown(m); };
    c.onBannerShowFailed = [this](const std::string& m) { OnBannerAdFailedToShow(m); };
    c.onBannerAdOpening = [this](const std::string& m) { OnBannerAdOpened(m); };
    c.onBannerAdClosed = [this](const std::string& m) { OnBannerAdClosed(m); };
    c.onBannerAdLeavingApplication = [this](const std::string& m) { OnBannerAdLeavingApplication(m); };
}

void AdManager::OnBannerAdLoaded(const std::string&) { vr::Log::info("OnBannerAdLoaded event received"); }

void AdManager::OnBannerAdFailedToLoad(const std::string& msg) {
    vr::Log::warning("OnBannerAdFailedToLoad event received with message: " + HostText::ForLog(msg));
}

void AdManager::OnBannerAdShown(const std::string&) { NextBannerController(); }

// A failed show moves on just as a successful one does, so one failing network does not hold up
// the rotation.
void AdManager::OnBannerAdFailedToShow(const std::string&) { NextBannerController(); }

void AdManager::OnBannerAdOpened(const std::string&) { vr::Log::info("OnBannerAdOpened event received"); }

void AdManager::OnBannerAdClosed(const std::string&) {
    vr::Log::info("OnBannerAdClosed event received");
    NextBannerController();
}

void AdManager::OnBannerAdLeavingApplication(const std::string&) {
    vr::Log::info("OnBannerAdLeavingApplication event received");
}

void AdManager::Release() {
    // Both an explicit call and the destructor come through here, and the networks must not be
    // released twice.
    if (m_Released) return;
    m_Released = true;
    for (auto& c : m_AdControllers) {
        // Handlers go before the network's own Release, so an event raised during shutdown cannot
        // reach the manager and start a new load. The network objects themselves stay in
        // m_AdControllers until the manager is destroyed.
        c->ReleaseVideoEvent();
        c->ReleaseInterstitialEvent();
        c->ReleaseBannerEvent();
        c->Release();
    }
}
