/*
 * Clears the stored handlers of one advert kind and calls handlers for the networks. A cleared
 * std::function is empty and Raise skips empty ones, so an event without a listener does nothing.
 */
#include "game/sdk/AdController.h"

void AdController::ReleaseBannerEvent() {
    for (TextEvent* e : {&onBannerAdLoaded, &onBannerAdFailedToLoad, &onBannerShowSuc, &onBannerShowFailed,
                         &onBannerAdOpening, &onBannerAdClosed, &onBannerAdLeavingApplication})
        *e = nullptr;
}

void AdController::ReleaseInterstitialEvent() {
    for (TextEvent* e : {&onInterstitialAdLoaded, &onInterstitialAdFailedToLoad, &onInterstitialAdSuc,
                         &onInterstitialAdFail, &onInterstitialAdOpening, &onInterstitialAdClosed,
                         &onInterstitialAdLeavingApplication})
        *e = nullptr;
}

void AdController::ReleaseVideoEvent() {
    for (TextEvent* e : {&onVideoAdLoaded, &onVideoAdFailedToLoad, &onVideoAdFailedToShow, &onVideoPlaySuc})
        *e = nullptr;
    // These two take no text, so their type keeps them out of the list above.
    onVideoAdOpening = nullptr;
    onVideoAdClosed = nullptr;
}

void AdController::Raise(const TextEvent& event, const std::string& message) {
    // AdManager can reach ReleaseVideoEvent on this same object from inside a handler, which would
    // otherwise destroy the callable while it runs.
    if (TextEvent copy = event) copy(message);
}

void AdController::Raise(const Event& event) {
    if (Event copy = event) copy();
}
