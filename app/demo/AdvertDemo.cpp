/*
 * Runs an endless chain of adverts, a video and an interstitial in turn. Each advert's callbacks
 * lead to Ended, which counts the outcome, refreshes the report and schedules the other kind by
 * name. start must create and initialise the manager before the first advert is asked for.
 */
#include "app/demo/AdvertDemo.h"

#include "engine/core/Engine.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DesktopServices.h"

namespace vr {

AdvertDemo::AdvertDemo() = default;
AdvertDemo::AdvertDemo(const AdvertDemo& other) : Component(other) {}
AdvertDemo::~AdvertDemo() = default;

void AdvertDemo::start() {
    m_Ads = std::make_unique<AdManager>();
    m_Ads->Init(DesktopServices::CreateAdControllers());
    PlayVideo();
}

// Ended hands these names to invoke as strings, so both places have to change together.
void AdvertDemo::Describe(TypeBuilder<AdvertDemo>& t) {
    t.method("PlayVideo", &AdvertDemo::PlayVideo).method("ShowInterstitial", &AdvertDemo::ShowInterstitial);
}

void AdvertDemo::PlayVideo() {
    // The callbacks may outlive this component; the handle then tests false and they do nothing.
    Handle<AdvertDemo> self(this);
    auto ended = [self](int AdvertDemo::*counter) {
        return [self, counter] {
            if (self) self->Ended(counter, "ShowInterstitial");
        };
    };
    m_Ads->PlayVideoAd(ended(&AdvertDemo::m_Rewards), ended(&AdvertDemo::m_Skips),
                       [f = ended(&AdvertDemo::m_Failures)](const std::string&) { f(); });
}

void AdvertDemo::ShowInterstitial() {
    Handle<AdvertDemo> self(this);
    auto ended = [self] {
        if (self) self->Ended(&AdvertDemo::m_Interstitials, "PlayVideo");
    };
    // All three ways an interstitial can end share one counter.
    m_Ads->ShowInterstitialAd(ended, ended, [ended](const std::string&) { ended(); });
}

void AdvertDemo::Ended(int AdvertDemo::*counter, const char* next) {
    ++(this->*counter);
    Report();
    invoke(next, kGap);
}

void AdvertDemo::Report() const {
    if (Engine* e = Engine::tryCurrent())
        e->report()["advertDemo"] = {
            {"rewards", m_Rewards}, {"skips", m_Skips}, {"failures", m_Failures}, {"interstitials", m_Interstitials}};
}

VR_REGISTER_COMPONENT(AdvertDemo);

} // namespace vr
