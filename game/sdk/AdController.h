#pragma once
#include <functional>
#include <string>

// One advert network as the rotation sees it. Loads and shows start asynchronously and report
// through the event properties: whoever listens stores a handler there, and the network calls
// what is stored when the event happens. Event texts are the network's own messages.
class AdController {
public:
    using TextEvent = std::function<void(const std::string&)>;
    using Event = std::function<void()>;

    virtual ~AdController() = default;

    virtual void Init() = 0;
    virtual void LoadVideoAd() = 0;
    virtual void PlayVideoAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void Release() = 0;

    TextEvent onBannerAdLoaded;
    TextEvent onBannerAdFailedToLoad;
    TextEvent onBannerShowSuc;
    TextEvent onBannerShowFailed;
    TextEvent onBannerAdOpening;
    TextEvent onBannerAdClosed;
    TextEvent onBannerAdLeavingApplication;
    TextEvent onInterstitialAdLoaded;
    TextEvent onInterstitialAdFailedToLoad;
    TextEvent onInterstitialAdSuc;
    TextEvent onInterstitialAdFail;
    TextEvent onInterstitialAdOpening;
    TextEvent onInterstitialAdClosed;
    TextEvent onInterstitialAdLeavingApplication;
    TextEvent onVideoAdLoaded;
    TextEvent onVideoAdFailedToLoad;
    Event onVideoAdOpening;
    TextEvent onVideoAdFailedToShow;
    TextEvent onVideoPlaySuc; // the reward was earned
    Event onVideoAdClosed;

    virtual bool IsVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;

    // Forget the handlers of one kind, so a network left behind no longer reaches its listener.
    void ReleaseBannerEvent();
    void ReleaseInterstitialEvent();
    void ReleaseVideoEvent();

    virtual void LoadBanner() = 0;

    // The network's name, for the rotation's log.
    virtual std::string TypeName() const = 0;

protected:
    // Raises an event from a copy, so a handler may replace what is stored while it runs.
    static void Raise(const TextEvent& event, const std::string& message);
    static void Raise(const Event& event);
};
