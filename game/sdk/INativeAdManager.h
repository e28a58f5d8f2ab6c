#pragma once

namespace OppoAds {

// A host-side advert manager reached through the native bridge. No build of this game has one.
class INativeAdManager {
public:
    virtual ~INativeAdManager() = default;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void CloseBanner() = 0;
    virtual void LoadRectangleAd() = 0;
    virtual void ShowRectangleAd() = 0;
    virtual void CloseRectangleAd() = 0;
    virtual void LoadFullScreenAd() = 0;
    virtual void ShowFullScreenAd() = 0;
    virtual void CloseFullScreenAd() = 0;
    virtual void LoadRewardVideoAd() = 0;
    virtual void ShowRewardVideoAd() = 0;
    virtual bool isVideoReady() = 0;
    virtual void ShowSplash() = 0;
};

} // namespace OppoAds
