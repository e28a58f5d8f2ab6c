/*
 * Plays a scripted visit to the meta screens, timed by its own frame counter. start sets up the
 * ads and the login bonus date; update then calls Step once per frame, but only while the game,
 * its root navigator and its profile are ready. Step opens screens at set frames and later looks
 * for them on top of the navigator, so a screen that isn't there just skips its action. Report
 * copies the profile's state out at intervals.
 */
#include "app/demo/MetaFlowDemo.h"


#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/meta/LoginBonus.h"
#include "game/meta/LoginBonusItem.h"
#include "game/meta/LoginBonusViewController.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/MShopViewController.h"
#include "game/meta/RankProgress.h"
#include "game/meta/ResultSceneUI.h"
#include "game/nav/ViewControllerNav.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DesktopServices.h"
#include "game/shell/Game.h"
#include "game/shell/MGameUser.h"

VR_REGISTER_COMPONENT(MetaFlowDemo);

namespace {

MGameUser* Profile() {
    Game* game = Game::Instance();
    return game ? dynamic_cast<MGameUser*>(game->user()) : nullptr;
}

ViewControllerNav* RootNav() {
    Game* game = Game::Instance();
    return game ? game->rootNav() : nullptr;
}

} // namespace

// Defined here because the header only forward-declares AdManager, and destroying the unique_ptr
// needs the full type.
MetaFlowDemo::MetaFlowDemo() = default;
// Only the base part is copied. The frame counter, the star total and the ads start from their
// defaults, so a copy plays the script from its beginning.
MetaFlowDemo::MetaFlowDemo(const MetaFlowDemo& other) : vr::Component(other) {}
MetaFlowDemo::~MetaFlowDemo() = default;

void MetaFlowDemo::Describe(vr::TypeBuilder<MetaFlowDemo>&) {}

void MetaFlowDemo::start() {
    m_Ads = std::make_unique<AdManager>();
    m_Ads->Init(DesktopServices::CreateAdControllers());
    // Passes a plain pointer; m_Ads stays the owner.
    MResultUIViewController::adManager(m_Ads.get());
    LoginBonus::SetToday(date);
    MResultUIViewController::ShowAdCount = INT_MAX; // no interstitial over the result here
}

void MetaFlowDemo::update() {
    const Game* game = Game::Instance();
    // Step and Report use the profile and the navigator without null checks and rely on this test.
    // It also holds the counter still, so frame 1 is the first ready frame however long loading
    // takes.
    if (!game || !game->started() || !RootNav() || !Profile()) return;
    Step(++m_Frame);
}

void MetaFlowDemo::Step(int frame) {
    MGameUser* user = Profile();
    ViewControllerNav* nav = RootNav();
    if (frame == 1) {
        user->UpdateLevelStar(1, 3);
        user->UpdateLevelStar(2, 2);
        user->UpdateCoin(startCoins, false);
        // An empty home in place of the splash, for the screens to open over.
        nav->LoadDisplay<ViewController>(std::string("Home"), false, {}, true);
    }
    if (frame == 5) LoginBonus::ShowIfDue(nav);
    // Clicks the tile whose day equals the profile's current bonus day, and only if the bonus
    // screen opened at frame 5 is on top with its panel built.
    if (frame == 60)
        if (auto* bonus = dynamic_cast<LoginBonusViewController*>(nav->GetPeek()); bonus && bonus->panel())
            for (const auto& tile : bonus->panel()->items())
                if (LoginBonusItem* t = tile.get(); t && t->day() == LoginBonus::StateOf(*user, date).day) bonus->OnClickGet(t);
    if (frame == 120) nav->LoadDisplay<MShopViewController>({}, false);
    // The shop takes the skin id as text, so skinBought is passed as "2".
    if (frame == 160)
        if (auto* shop = dynamic_cast<MShopViewController*>(nav->GetPeek())) shop->Choose(std::to_string(skinBought));
    if (frame == 240) {
        // Must be read before level 3's stars are written: the rank strip below counts from this
        // total to the new one.
        m_StarsBefore = RankProgress::TotalStars(*user);
        user->UpdateLevelStar(3, 3);
        PersonalResultPanelData data;
        data.win = true;
        data.coin = 30;
        data.star = 3;
        data.level = 3;
        if (auto* result = nav->LoadDisplay<MResultUIViewController>({}, true)) result->Init(data);
    }
    // Once the result panel stands, the rank strip goes on top of it.
    if (frame > 240 && !m_RankShown)
        if (auto* result = dynamic_cast<MResultUIViewController*>(nav->GetPeek()); result && result->panel())
            m_RankShown = RankProgress::ShowStars(&result->panel()->transform(), m_StarsBefore, RankProgress::TotalStars(*user));
    // Comes after the frame's own actions, so the report at frame 240 already has level 3's stars.
    // Between reports the figures can be up to 59 frames old.
    if (frame % 60 == 0) Report();
}

void MetaFlowDemo::Report() {
    const MGameUser* user = Profile();
    auto& r = vr::Engine::current().report()["metaFlow"];
    r["coins"] = user->coin();
    r["skin"] = user->curSkinId();
    r["bonusDays"] = user->acquiredDailyReward() ? user->acquiredDailyReward()->size() : 0;
    r["stars"] = RankProgress::TotalStars(*user);
    r["frame"] = m_Frame;
    const auto* result = dynamic_cast<MResultUIViewController*>(RootNav()->GetPeek());
    // The strip is looked up under the result panel, so "rankPoints" appears only once both exist.
    // After that it keeps its last value even if another screen comes on top.
    const RankProgress* rank = result && result->panel() ? result->panel()->gameObject()->getComponentInChildren<RankProgress>() : nullptr;
    if (rank) r["rankPoints"] = rank->curPoints();
}
