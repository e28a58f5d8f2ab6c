#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AdManager;
class LoginBonusItem;
class LoginBonusPanel;
class RankProgress;
class ShopPanel;
class ViewController;

// The meta screens' demo: every 120 frames it turns a page — result, advert, level list,
// settings, shop, login bonus, rank — each fed from the player profile. What each page did
// goes into the run report ("meta").
class MetaDemo : public vr::Component {
    VR_COMPONENT(MetaDemo, vr::Component)
public:
    static constexpr int pageFrames = 120;
    static constexpr int bonusDays = 7;
    static constexpr int bonusCoins = 50;
    static constexpr const char* goodsPath = "Demo/MetaGoods";
    static constexpr const char* shopPath = "Demo/MetaShop";
    static constexpr const char* bonusPath = "Demo/MetaBonus";
    static constexpr const char* rankPath = "Demo/MetaRank";

    MetaDemo();
    MetaDemo(const MetaDemo& other);
    ~MetaDemo() override;
    static void Describe(vr::TypeBuilder<MetaDemo>& t);

    // Buys a goods entry with coins when the profile has enough; else says so.
    void Buy(const std::string& goodsId);
    // Collects a day: the day and its coins reach the profile in one write.
    void Claim(LoginBonusItem* tile);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void SeedProfile();
    void TurnPage(int page);
    void ShowResult();
    void ShowAdvert();
    void ShowList();
    void ShowSettings();
    void ShowShop();
    void ShowBonus();
    void ShowRank();
    // A plain display on the root stack holding one panel template; the previous page goes.
    template <class T> T* OpenPanelPage(const char* path);
    void CloseAdverts();
    void Note(const char* page);

    std::unique_ptr<AdManager> m_Ads;
    vr::Handle<ShopPanel> m_Shop;
    vr::Handle<LoginBonusPanel> m_Bonus;
    vr::Handle<RankProgress> m_Rank;
    int m_Frame = 0;
    int m_Page = -1;
};
