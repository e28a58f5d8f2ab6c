#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/sdk/AdController.h"
#include "game/sdk/DemoAdPanel.h"

// What the demo network answers when its countdown ends.
enum class DemoAdOutcome { Reward, Skip, Fail, NoFill, Silent };

// The desktop's advert network. Loads succeed at once (nothing loads with NoFill); a video or
// an interstitial opens a DemoAdPanel for 5 or 3 seconds. Closing it early is a skip; when the
// countdown ends the network answers with its outcome (reward: reward, then close). Silent
// shows the panel and never answers. Banners always fail: the game shows none.
class DemoAdController : public AdController {
public:
    static constexpr float VideoSeconds = 5.f;
    static constexpr float InterstitialSeconds = 3.f;

    explicit DemoAdController(DemoAdOutcome outcome);
    // The outcome the game was launched with (--ad-outcome).
    DemoAdController();
    ~DemoAdController() override;
    DemoAdController(const DemoAdController&) = delete;
    DemoAdController& operator=(const DemoAdController&) = delete;

    // "reward", "skip", "fail", "nofill" or "silent"; anything else is Reward (with a warning).
    static DemoAdOutcome ParseOutcome(std::string_view text);

    void Init() override { DemoAdPanel::ReportPeak(); }
    void LoadVideoAd() override;
    void PlayVideoAd() override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd() override;
    void ShowBanner() override;
    void HideBanner() override {}
    void LoadBanner() override;
    void Release() override;
    bool IsVideoReady() const override { return m_VideoLoaded; }
    bool IsInterstitialReady() const override { return m_InterstitialLoaded; }
    std::string TypeName() const override { return "DemoAdController"; }

    // The panel on screen, if any.
    DemoAdPanel* Panel() const { return m_Panel.get(); }

private:
    enum class Kind { Video, Interstitial };
    void Load(Kind kind);
    void Show(Kind kind);
    bool OpenPanel(Kind kind);
    void OnPanelEnd(Kind kind, DemoAdPanel::End end, const vr::Handle<DemoAdPanel>& panel);
    void Closed(Kind kind);
    void Failed(Kind kind, const std::string& message);

    DemoAdOutcome m_Outcome;
    bool m_VideoLoaded = false;
    bool m_InterstitialLoaded = false;
    vr::Handle<DemoAdPanel> m_Panel;
    // Lets a panel that outlives its network find out.
    std::shared_ptr<DemoAdController*> m_Self = std::make_shared<DemoAdController*>(this);
};
