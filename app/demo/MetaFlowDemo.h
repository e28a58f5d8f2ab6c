#pragma once
#include <memory>

#include "engine/core/Component.h"

class AdManager;

// The meta screens as the game opens them: the day's login bonus collected, a skin bought in
// the shop and worn, then a result with the rank strip counting up the stars. A fixed date
// and script keep it the same on every run; what happened goes into the report ("metaFlow").
class MetaFlowDemo : public vr::Component {
    VR_COMPONENT(MetaFlowDemo, vr::Component)
public:
    static constexpr int32_t date = 20261225;
    static constexpr int startCoins = 400;
    static constexpr int skinBought = 2;

    MetaFlowDemo();
    MetaFlowDemo(const MetaFlowDemo& other);
    ~MetaFlowDemo() override;
    static void Describe(vr::TypeBuilder<MetaFlowDemo>& t);

protected:
    void start() override;
    void update() override;

private:
    void Step(int frame);
    void Report();

    int m_Frame = 0;
    int64_t m_StarsBefore = 0;
    bool m_RankShown = false;
    std::unique_ptr<AdManager> m_Ads;
};
