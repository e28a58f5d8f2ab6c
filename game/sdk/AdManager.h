#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PrefStore.h"
#include "game/sdk/AdController.h"
#include "game/sdk/AdRequest.h"

// Rewarded videos, interstitials and banners through a rotation of advert networks: each kind
// has its current network and moves to the next after every show, so the networks take turns.
// Each request ends in at most one of its callbacks; what a network sends after that is
// dropped. A video that has not opened within videoTimeOutSec of real time fails. Main thread.
class AdManager {
public:
    using Callback = AdRequest::Callback;
    using FailCallback = AdRequest::FailCallback;

    static constexpr int NotInitIndex = -1;
    static constexpr const char* BannerIndexKey = "BannerAdIndex";
    // What a failure callback gets when no advert could be shown (a text key).
    static constexpr const char* VideoNotReady = "video_not_ready";

    explicit AdManager(vr::PrefStore& store = vr::PrefStore::instance());
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Takes the networks (in rotation order), initialises them, picks the first network of
    // each kind at random and starts loading on it.
    void Init(std::vector<std::unique_ptr<AdController>> adControllers);

    bool isVideoReady() const;
    bool isInterstitialReady() const;
    // The stored banner network; NotInitIndex when unset, unreadable or negative.
    int curBannerIndex() const;

    void LoadVideoAd();
    void PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail);
    void LoadInterstitialAd();
    void ShowInterstitialAd(Callback onSuc, Callback onSkip, FailCallback onFail);
    void ShowBanner();
    void HideBanner();

    void NextVideoController();
    void NextInterstitialConrtoller();
    void NextBannerController();
    // Frees every network; the manager is not used afterwards.
    void Release();

    float videoTimeOutSec = 30.f;

    // What the rewarded videos came to, also in the run report ("ads" / "video").
    struct VideoCounts {
        int requests = 0, rewards = 0, skips = 0, failures = 0, timeouts = 0;
    };
    const VideoCounts& videoCounts() const { return m_VideoCounts; }
    int curVideoIndex() const { return m_CurVideoIndex; }
    int curInterstitialIndex() const { return m_CurInterstitialIndex; }
    size_t controllerCount() const { return m_AdControllers.size(); }

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_AdControllers.size()); }
    int DrawIndex() const;
    void SetBannerIndex(int index);
    void LogRange(const char* name, int index) const;

    void AttachVideoEvents(AdController& c);
    void AttachInterstitialEvents(AdController& c);
    void AttachBannerEvents(AdController& c);

    void CheckVideoTimeOut(uint64_t requestId);
    // Ends the waiting video request, counts it, moves the rotation on, then calls back.
    void EndVideo(AdOutcome outcome, const std::string& message, int& counter);
    void EndInterstitial(AdOutcome outcome, const std::string& message);
    void Report() const;
    static void Run(const std::function<void()>& call, const char* what);

    void OnVideoAdLoaded(const std::string& msg);
    void OnVideoAdFailedToLoad(const std::string& msg);
    void OnVideoAdOpening();
    void OnVideoAdFailedToShow(const std::string& msg);
    void OnVideoAdClosed();
    void OnVideoAdUserEarnedReward(const std::string& msg);
    void OnInterstitialAdLoaded(const std::string& msg);
    void OnInterstitialAdFailedToLoad(const std::string& msg);
    void OnInterstitialAdSuc(const std::string& msg);
    void OnInterstitialAdFailedToShow(const std::string& msg);
    void OnInterstitialAdOpened(const std::string& msg);
    void OnInterstitialAdClosed(const std::string& msg);
    void OnInterstitialAdLeavingApplication(const std::string& msg);
    void OnBannerAdLoaded(const std::string& msg);
    void OnBannerAdFailedToLoad(const std::string& msg);
    void OnBannerAdShown(const std::string& msg);
    void OnBannerAdFailedToShow(const std::string& msg);
    void OnBannerAdOpened(const std::string& msg);
    void OnBannerAdClosed(const std::string& msg);
    void OnBannerAdLeavingApplication(const std::string& msg);

    vr::PrefStore& m_Store;
    std::vector<std::unique_ptr<AdController>> m_AdControllers;
    int m_CurVideoIndex = NotInitIndex;
    int m_CurInterstitialIndex = NotInitIndex;
    AdRequest m_VideoRequest;
    AdRequest m_InterstitialRequest;
    uint64_t m_LastRequestId = 0;
    VideoCounts m_VideoCounts;
    bool m_Released = false;
    // Lets a delayed time-out check find out whether the manager still exists.
    std::shared_ptr<AdManager*> m_Self = std::make_shared<AdManager*>(this);
};
