/*
 * Plays an advert network locally: a load sets a ready flag, a show spends it and opens a panel,
 * and the panel's end becomes the events that the chosen outcome calls for. Both advert kinds
 * share this path and differ in their flag, their events and their seconds. The outcome is set at
 * construction and holds for every advert of this controller.
 */
#include "game/sdk/DemoAdController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/sdk/HostText.h"
#include "game/util/LaunchOptions.h"

namespace {
// Text keys the callers show in their notice.
constexpr const char* kNotReady = "video_not_ready";
constexpr const char* kFailed = "video_failed";
constexpr const char* kNoBanners = "banners are not available on desktop";
} // namespace

DemoAdController::DemoAdController(DemoAdOutcome outcome) : m_Outcome(outcome) {}

DemoAdController::DemoAdController() : DemoAdController(ParseOutcome(LaunchOptions::instance().adOutcome)) {}

DemoAdController::~DemoAdController() { Release(); }

DemoAdOutcome DemoAdController::ParseOutcome(std::string_view text) {
    if (text == "reward") return DemoAdOutcome::Reward;
    if (text == "skip") return DemoAdOutcome::Skip;
    if (text == "fail") return DemoAdOutcome::Fail;
    if (text == "nofill") return DemoAdOutcome::NoFill;
    if (text == "silent") return DemoAdOutcome::Silent;
    vr::Log::warning("unknown advert outcome \"" + HostText::ForLog(text) + "\", the demo network rewards");
    return DemoAdOutcome::Reward;
}

void DemoAdController::LoadVideoAd() { Load(Kind::Video); }
void DemoAdController::PlayVideoAd() { Show(Kind::Video); }
void DemoAdController::LoadInterstitialAd() { Load(Kind::Interstitial); }
void DemoAdController::ShowInterstitialAd() { Show(Kind::Interstitial); }

void DemoAdController::Load(Kind kind) {
    const bool video = kind == Kind::Video;
    // NoFill leaves the ready flag unset, so a later show ends in the not-ready failure and opens
    // no panel.
    if (m_Outcome == DemoAdOutcome::NoFill) {
        Raise(video ? onVideoAdFailedToLoad : onInterstitialAdFailedToLoad, "no fill");
        return;
    }
    (video ? m_VideoLoaded : m_InterstitialLoaded) = true;
    Raise(video ? onVideoAdLoaded : onInterstitialAdLoaded, "demo advert loaded");
}

void DemoAdController::Show(Kind kind) {
    // This is a reference, so clearing it below spends the member flag itself.
    bool& loaded = kind == Kind::Video ? m_VideoLoaded : m_InterstitialLoaded;
    if (!loaded) {
        Failed(kind, kNotReady);
        return;
    }
    // The load is spent before the panel opens, so a show whose panel cannot be opened also needs
    // a new load.
    loaded = false;
    if (!OpenPanel(kind)) {
        Failed(kind, kFailed);
        return;
    }
    if (m_Outcome == DemoAdOutcome::Silent) return;
    if (kind == Kind::Video) Raise(onVideoAdOpening);
    else Raise(onInterstitialAdOpening, "demo advert opened");
}

bool DemoAdController::OpenPanel(Kind kind) {
    // One advert on screen at a time: the one it covers counts as closed by the viewer.
    if (DemoAdPanel* old = m_Panel.get()) old->OnClickClose();
    // The covered advert has ended by now, and unless the outcome is Silent its closed event has
    // been raised. It stays ended even if the new panel cannot be made.
    auto prefab = vr::AssetDatabase::instance().load<vr::Template>(DemoAdPanel::TemplatePath);
    if (!prefab) return false; // the asset database has named the file
    vr::SceneObject* object = prefab->instantiate();
    auto* panel = object->getComponentInChildren<DemoAdPanel>(true);
    if (!panel) {
        vr::Log::error(std::string("Template \"") + DemoAdPanel::TemplatePath + "\" holds no DemoAdPanel");
        object->destroy();
        return false;
    }
    object->setPersistent(true); // an advert outlives a change of level
    m_Panel = panel;
    const bool video = kind == Kind::Video;
    // The panel's callback holds a weak pointer, which expires with the controller, so a panel
    // ending later finds nobody to tell.
    std::weak_ptr<DemoAdController*> self = m_Self;
    vr::Handle<DemoAdPanel> shown(panel);
    panel->Open(video ? "Rewarded video" : "Advert", video ? VideoSeconds : InterstitialSeconds,
                [self, kind, shown](DemoAdPanel::End end) {
                    if (auto controller = self.lock()) (*controller)->OnPanelEnd(kind, end, shown);
                });
    return true;
}

void DemoAdController::OnPanelEnd(Kind kind, DemoAdPanel::End end, const vr::Handle<DemoAdPanel>& panel) {
    // m_Panel is cleared only if it still refers to the panel that ended; a newer panel stays
    // tracked.
    if (m_Panel == panel) m_Panel.reset();
    if (m_Outcome == DemoAdOutcome::Silent) return;
    // An early close counts as a skip whatever the outcome. With Fail, closing a video after two
    // of its five seconds raises the closed event, and only the full countdown raises the failure.
    if (end == DemoAdPanel::End::ClosedEarly) {
        Closed(kind);
        return;
    }
    switch (m_Outcome) {
    case DemoAdOutcome::Reward:
        // Success is raised before the close. A listener that takes the first event as final would
        // otherwise see the advert closed without its reward.
        if (kind == Kind::Video) Raise(onVideoPlaySuc, "demo reward");
        else Raise(onInterstitialAdSuc, "demo advert shown");
        Closed(kind);
        break;
    case DemoAdOutcome::Skip: Closed(kind); break;
    case DemoAdOutcome::Fail:
    case DemoAdOutcome::NoFill: Failed(kind, kFailed); break;
    case DemoAdOutcome::Silent: break;
    }
}

void DemoAdController::Closed(Kind kind) {
    if (kind == Kind::Video) Raise(onVideoAdClosed);
    else Raise(onInterstitialAdClosed, "demo advert closed");
}

void DemoAdController::Failed(Kind kind, const std::string& message) {
    Raise(kind == Kind::Video ? onVideoAdFailedToShow : onInterstitialAdFail, message);
}

void DemoAdController::LoadBanner() { Raise(onBannerAdFailedToLoad, kNoBanners); }

void DemoAdController::ShowBanner() { Raise(onBannerShowFailed, kNoBanners); }

void DemoAdController::Release() {
    // Dismiss is used instead of the close button's path because it drops the end callback, so a
    // release raises no advert event. Clearing both flags means the next show needs a new load.
    if (DemoAdPanel* panel = m_Panel.get()) panel->Dismiss();
    m_Panel.reset();
    m_VideoLoaded = m_InterstitialLoaded = false;
}
