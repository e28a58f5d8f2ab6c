#pragma once
#include <memory>

#include "engine/core/Component.h"

class AdManager;

namespace vr {

// The advert demo: one demo network behind the rotation, a rewarded video, then an
// interstitial, half a second apart, over and over. What each ended in goes into the run
// report ("advertDemo").
class AdvertDemo : public Component {
    VR_COMPONENT(AdvertDemo, Component)
public:
    static void Describe(TypeBuilder<AdvertDemo>& t);
    AdvertDemo();
    // A copy starts without a manager of its own.
    AdvertDemo(const AdvertDemo& other);
    ~AdvertDemo() override;

protected:
    void start() override;

private:
    static constexpr float kGap = 0.5f;
    void PlayVideo();
    void ShowInterstitial();
    // Counts an advert's end and asks for the next one after the gap (never from inside the
    // callback, so a network that fails at once cannot loop).
    void Ended(int AdvertDemo::*counter, const char* next);
    void Report() const;

    std::unique_ptr<AdManager> m_Ads;
    int m_Rewards = 0, m_Skips = 0, m_Failures = 0, m_Interstitials = 0;
};

} // namespace vr
