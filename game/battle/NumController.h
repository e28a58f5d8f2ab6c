#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

class NumShow;

// The HUD's coin and diamond counters, following the profile.
class NumController : public vr::Component {
    VR_COMPONENT(NumController, vr::Component)
public:
    NumController() = default;
    NumController(const NumController& other)
        : vr::Component(other), coinText(other.coinText), diamondText(other.diamondText) {}
    static void Describe(vr::TypeBuilder<NumController>& t);

    vr::Handle<NumShow> coinText;
    vr::Handle<NumShow> diamondText;

    // Sets both counters; the card count is not shown.
    void Init(int coin, int diamond, int card);
    void UpdateCoinText(float coin);
    void UpdateDiamondText(int diamond);

protected:
    void start() override;
    void onDestroy() override;

private:
    // The host's events stay for the whole run; the ids say what to remove.
    vr::UiEvent<double>* m_CoinEvent = nullptr;
    vr::UiEvent<int32_t>* m_DiamondEvent = nullptr;
    int m_CoinListener = -1;
    int m_DiamondListener = -1;
};
