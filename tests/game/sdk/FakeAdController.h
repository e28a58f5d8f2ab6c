/*
 * Lets a test play the part of an advertising network: operations are only recorded, and nothing
 * answers until the test raises an event. Fire goes through the handlers inherited from
 * AdController, so its effect depends on who is listening at that moment. Fakes built on the same
 * list record their calls in one common order.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/AdController.h"

// A network driven by the test: every operation is written to a shared call list as
// "name.Operation", and Fire raises one event by its short name.
class FakeAdController : public AdController {
public:
    // The list is kept by reference and must outlive the fake.
    FakeAdController(std::string name, std::vector<std::string>& calls) : m_Name(std::move(name)), m_Calls(calls) {}

    void Init() override { Note("Init"); }
    void LoadVideoAd() override { Note("LoadVideoAd"); }
    void PlayVideoAd() override { Note("PlayVideoAd"); }
    void LoadInterstitialAd() override { Note("LoadInterstitialAd"); }
    void ShowInterstitialAd() override { Note("ShowInterstitialAd"); }
    void ShowBanner() override { Note("ShowBanner"); }
    void HideBanner() override { Note("HideBanner"); }
    void Release() override { Note("Release"); }
    void LoadBanner() override { Note("LoadBanner"); }
    bool IsVideoReady() const override { return videoReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    std::string TypeName() const override { return m_Name; }

    // Video: "opening", "reward", "close", "fail", "loaded", "loadfail".
    // Interstitial: "i.opening", "i.suc", "i.close", "i.fail". Banner: "b.shown", "b.closed".
    void Fire(std::string_view event, const std::string& message = "network message") {
        // The opening and close events carry no message. A name that matches no branch raises
        // nothing and reports nothing, so a misspelled event looks just like a silent network.
        if (event == "opening") Raise(onVideoAdOpening);
        else if (event == "reward") Raise(onVideoPlaySuc, message);
        else if (event == "close") Raise(onVideoAdClosed);
        else if (event == "fail") Raise(onVideoAdFailedToShow, message);
        else if (event == "loaded") Raise(onVideoAdLoaded, message);
        else if (event == "loadfail") Raise(onVideoAdFailedToLoad, message);
        else if (event == "i.opening") Raise(onInterstitialAdOpening, message);
        else if (event == "i.suc") Raise(onInterstitialAdSuc, message);
        else if (event == "i.close") Raise(onInterstitialAdClosed, message);
        else if (event == "i.fail") Raise(onInterstitialAdFail, message);
        else if (event == "b.shown") Raise(onBannerShowSuc, message);
        else if (event == "b.closed") Raise(onBannerAdClosed, message);
    }
    // True only when all four handlers that can open or end a video are set; the two load handlers
    // are not looked at.
    bool VideoListened() const { return onVideoPlaySuc && onVideoAdClosed && onVideoAdFailedToShow && onVideoAdOpening; }

    // Ready by default, so only tests about readiness need to touch these flags.
    bool videoReady = true;
    bool interstitialReady = true;

private:
    void Note(const char* op) { m_Calls.push_back(m_Name + "." + op); }

    std::string m_Name;
    std::vector<std::string>& m_Calls;
};
