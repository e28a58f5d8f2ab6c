/*
 * Keeps the coin and diamond counters in step with the battle host. On start it subscribes to the
 * host's two change events, then pushes the current amounts through the same two update methods
 * that later events use. On destruction it unsubscribes with the ids it got back.
 */
#include "game/battle/NumController.h"

#include "game/anim/NumShow.h"
#include "game/battle/IBattleGameHost.h"

VR_REGISTER_COMPONENT(NumController);

void NumController::Describe(vr::TypeBuilder<NumController>& t) {
    t.field("coinText", &NumController::coinText).field("diamondText", &NumController::diamondText);
}

void NumController::start() {
    IBattleGameHost* host = IBattleGameHost::instance();
    if (!host) return;
    // The host's events can outlive this component, so the listeners hold a handle and look it up
    // on each call instead of keeping a raw pointer.
    const vr::Handle<NumController> self(this);
    m_CoinEvent = &host->onUpdateCoin();
    m_CoinListener = m_CoinEvent->addListener([self](double coin) {
        if (NumController* c = self.get()) c->UpdateCoinText(float(coin));
    });
    m_DiamondEvent = &host->onUpdateDiamond();
    m_DiamondListener = m_DiamondEvent->addListener([self](int32_t diamond) {
        if (NumController* c = self.get()) c->UpdateDiamondText(diamond);
    });
    // Events report only later changes, so the amounts already held are shown here.
    UpdateCoinText(float(host->coins()));
    UpdateDiamondText(host->diamonds());
}

void NumController::onDestroy() {
    if (m_CoinEvent) m_CoinEvent->removeListener(m_CoinListener);
    if (m_DiamondEvent) m_DiamondEvent->removeListener(m_DiamondListener);
    m_CoinEvent = nullptr;
    m_DiamondEvent = nullptr;
}

void NumController::Init(int coin, int diamond, int /*card*/) {
    UpdateCoinText(float(coin));
    UpdateDiamondText(diamond);
}

void NumController::UpdateCoinText(float coin) {
    if (NumShow* counter = coinText.get()) counter->num(coin);
}

void NumController::UpdateDiamondText(int diamond) {
    if (NumShow* counter = diamondText.get()) counter->num(diamond);
}
