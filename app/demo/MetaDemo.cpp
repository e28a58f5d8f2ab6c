/*
 * Cycles through the meta screens on a frame counter, filling them from the player profile and a
 * JSON data file. update() picks the page, TurnPage opens it on the game's root navigation, and
 * scripted purchases and a claim follow at set frames within the page. The shop and bonus panels
 * get callbacks that lead back to Buy and Claim, which change the profile and the report. The
 * advert page relies on the result page having been opened before it.
 */
#include "app/demo/MetaDemo.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/anim/ListToggleItem.h"
#include "game/anim/ListTogglesGroup.h"
#include "game/meta/LoginBonusItem.h"
#include "game/meta/LoginBonusPanel.h"
#include "game/meta/MGameSettingViewController.h"
#include "game/meta/MMapListViewController.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/MapListPanel.h"
#include "game/meta/RankProgress.h"
#include "game/meta/RankUpData.h"
#include "game/meta/ResultSceneUI.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/ShopPanel.h"
#include "game/nav/PanelCommon.h"
#include "game/nav/ViewControllerNav.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DemoAdPanel.h"
#include "game/sdk/DesktopServices.h"
#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/GameDebug.h"
#include "game/util/LanguageType.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(MetaDemo);

namespace {
constexpr const char* kDataPath = "Demo/MetaData";
// The order must match the switch in TurnPage and the page numbers tested in update(). The length
// sets the cycle: 7 pages of 120 frames repeat every 840 frames.
constexpr const char* kPages[] = {"result", "advert", "list", "settings", "shop", "bonus", "rank"};

// Without an engine the writes land in a scratch object, so callers need no check of their own.
nlohmann::json& Report() {
    static nlohmann::json scratch;
    vr::Engine* engine = vr::Engine::tryCurrent();
    return engine ? engine->report()["meta"]["demo"] : scratch;
}

void Bump(const char* key) {
    nlohmann::json& entry = Report()[key];
    // A new key starts out as JSON null, which is not a number, so the first bump stores 1.
    entry = entry.is_number() ? entry.get<int>() + 1 : 1;
}

// The demo's goods, tabs and rank table; an unreadable file gives an empty object (logged).
const nlohmann::json& Data() {
    // Loaded on first use and then kept. Parsing runs with exceptions off, so bad JSON yields a
    // discarded value that fails the object test below, just as a missing file does.
    static const nlohmann::json data = [] {
        const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(kDataPath);
        nlohmann::json parsed = file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json();
        if (!parsed.is_object()) {
            GameDebug::LogError(std::string("Meta demo: \"") + kDataPath + "\" is missing or not a JSON object");
            parsed = nlohmann::json::object();
        }
        return parsed;
    }();
    return data;
}

// A text in the player's language, English when the entry has none.
std::string Named(const nlohmann::json& names) {
    // A plain string serves for every language, and anything that is neither a string nor an
    // object gives an empty text.
    if (names.is_string()) return names.get<std::string>();
    if (!names.is_object()) return "";
    const char* lang = ToString(Localization::language());
    if (names.contains(lang) && names[lang].is_string()) return names[lang].get<std::string>();
    return names.value("EN", "");
}

GameUser* Profile() {
    Game* game = Game::Instance();
    return game ? game->user() : nullptr;
}

// May be null. update() checks it before turning a page, which is why the Show methods use it
// unchecked.
ViewControllerNav* RootNav() {
    Game* game = Game::Instance();
    return game ? game->rootNav() : nullptr;
}
} // namespace

MetaDemo::MetaDemo() = default;
// Only the base is copied, since the ad manager has a single owner. The copy begins at frame 0
// with no page open and gets its own manager in start().
MetaDemo::MetaDemo(const MetaDemo& other) : vr::Component(other) {}
// Defined here because the header only forward-declares AdManager, and the unique_ptr needs the
// full type to delete it.
MetaDemo::~MetaDemo() = default;

void MetaDemo::Describe(vr::TypeBuilder<MetaDemo>&) {}

void MetaDemo::start() {
    m_Ads = std::make_unique<AdManager>();
    m_Ads->Init(DesktopServices::CreateAdControllers());
    // The result controller gets a bare pointer while this component keeps ownership, so
    // onDestroy() has to take it back.
    MResultUIViewController::adManager(m_Ads.get());
    // The result page shows the result itself; the advert page shows the advert.
    MResultUIViewController::ShowAdCount = INT_MAX;
}

void MetaDemo::SeedProfile() {
    GameUser* user = Profile();
    // A profile that has coins is left alone. Otherwise levels 1 to 6 get 2, 3, 1, 2, 3 and 1
    // stars.
    if (!user || user->coin() > 0) return;
    // A first run gets a little progress to show.
    for (int level = 1; level <= 6; ++level)
        user->UpdateLevelStar(level, 1 + level % 3);
    user->UpdateLevel(7);
    user->UpdateCoin(120, false);
}

void MetaDemo::onDestroy() {
    // Withdrawn before the release, so that the result controller is not left with a pointer to a
    // manager that dies with this component.
    MResultUIViewController::adManager(nullptr);
    if (m_Ads) m_Ads->Release();
    vr::Component::onDestroy();
}

void MetaDemo::update() {
    // Both values come from the count before it is raised: frame 250 is page 2, frame 10 within
    // it.
    const int page = (m_Frame / pageFrames) % int(std::size(kPages));
    const int inPage = m_Frame % pageFrames;
    const Game* game = Game::Instance();
    // Frames spent waiting for the game to start are not counted, so the first page still gets its
    // full time.
    if (!game || !game->started() || !RootNav()) return;
    ++m_Frame;
    if (m_Page < 0) SeedProfile();
    // m_Page starts at -1, so the first counted frame opens page 0.
    if (page != m_Page) {
        m_Page = page;
        TurnPage(page);
    }
    // Each purchase falls on a single frame, so it is tried once per visit, after the page was
    // opened at frame 0.
    if (page == 4 && inPage == 10) Buy("treadmill");
    if (page == 4 && inPage == 70) Buy("water");
    // Claims through the tile's own click, for the first tile showing its claim mark. The break
    // limits it to one day per visit. The handle is empty if the panel could not be opened.
    if (page == 5 && inPage == 50 && m_Bonus)
        for (const auto& tile : m_Bonus->items())
            if (tile && tile->canGetGo && tile->canGetGo->activeSelf()) {
                tile->OnClickGet();
                break;
            }
}

void MetaDemo::Note(const char* page) {
    nlohmann::json& pages = Report()["pages"];
    // Names are appended at every turn, so later cycles list the pages again.
    if (!pages.is_array()) pages = nlohmann::json::array();
    pages.push_back(page);
    if (const GameUser* user = Profile()) Report()["coins"] = user->coin();
}

void MetaDemo::TurnPage(int page) {
    // Has to come before the new page opens, or an advert from the previous page could still be
    // up.
    CloseAdverts();
    Note(kPages[page]);
    switch (page) {
    case 0:
        ShowResult();
        break;
    case 1:
        ShowAdvert();
        break;
    case 2:
        ShowList();
        break;
    case 3:
        ShowSettings();
        break;
    case 4:
        ShowShop();
        break;
    case 5:
        ShowBonus();
        break;
    default:
        ShowRank();
        break;
    }
}

void MetaDemo::CloseAdverts() {
    // An advert still counting down is closed early (a skip) before the page turns.
    for (DemoAdPanel* advert : vr::Engine::current().scene().findObjectsOfType<DemoAdPanel>())
        advert->OnClickClose();
}

void MetaDemo::ShowResult() {
    PersonalResultPanelData data;
    data.win = true;
    data.coin = 30;
    data.star = 2;
    const GameUser* user = Profile();
    // A profile level below 1 is shown as 1.
    data.level = user ? std::max(1, user->level()) : 1;
    if (auto* result = RootNav()->LoadDisplay<MResultUIViewController>(false)) result->Init(data);
}

void MetaDemo::ShowAdvert() {
    // Looks for the display that ShowResult opened and does not load one, so without it no advert
    // starts.
    if (auto* result = RootNav()->FindDisplay<MResultUIViewController>()) result->OnClickAdMulti();
}

void MetaDemo::ShowList() {
    if (auto* list = RootNav()->LoadDisplay<MMapListViewController>(false))
        list->Init(MMapListViewController::BuildData(Game::maxLevel()));
}

void MetaDemo::ShowSettings() { RootNav()->LoadDisplay<MGameSettingViewController>(false); }

// The template body lives in this source file, so only code here can use it.
template <class T> T* MetaDemo::OpenPanelPage(const char* path) {
    ViewController* page = RootNav()->LoadDisplay<ViewController>(path, false, {}, true);
    if (!page) return nullptr;
    // A panel already on the page is reused rather than doubled, so callers may run Init on the
    // same panel again.
    if (T* kept = page->gameObject()->getComponentInChildren<T>(true)) return kept;
    T* panel = InstantiateWith<T>(path, &page->transform());
    // Decided at compile time, so a panel type that does not derive from PanelCommon needs no
    // SetViewController.
    if constexpr (std::is_base_of_v<PanelCommon, T>)
        if (panel) panel->SetViewController(page);
    return panel;
}

void MetaDemo::ShowShop() {
    ShopPanel* shop = OpenPanelPage<ShopPanel>(shopPath);
    if (!shop) return;
    m_Shop = vr::Handle<ShopPanel>(shop);
    std::vector<ShopItemData> goods;
    for (const auto& entry : Data().value("goods", nlohmann::json::array())) {
        if (!entry.is_object()) continue;
        ShopItemData item;
        item.goodsId = entry.value("goodsId", "");
        item.type = entry.value("type", 0);
        item.name = Named(entry.value("name", nlohmann::json()));
        item.value = entry.value("price", 0);
        item.priceStr = std::to_string(item.value);
        goods.push_back(std::move(item));
    }
    if (ListTogglesGroup* tabs = shop->listTogglesGroup.get()) {
        const nlohmann::json names = Data().value("tabs", nlohmann::json::object());
        // Tab names are keyed by item id written as text, since JSON keys are strings. An id
        // without an entry gets an empty title.
        for (const auto& tab : tabs->toggleItems)
            if (tab) tab->title(Named(names.value(std::to_string(tab->itemId), nlohmann::json())));
    }
    // The callback holds a handle because the panel may outlive this component.
    const vr::Handle<MetaDemo> self(this);
    shop->Init(goods, 1, [self](const std::string& id) {
        if (MetaDemo* demo = self.get()) demo->Buy(id);
    });
}

void MetaDemo::Buy(const std::string& goodsId) {
    GameUser* user = Profile();
    if (!user) return;
    // -1 stands for "not for sale": it remains when no entry matches and is also what an entry
    // without a price gives. If an id occurs twice, the later entry's price counts.
    int price = -1;
    for (const auto& entry : Data().value("goods", nlohmann::json::array()))
        if (entry.is_object() && entry.value("goodsId", "") == goodsId) price = entry.value("price", -1);
    if (price < 0) {
        GameDebug::LogError("Meta demo: no goods \"" + goodsId + "\"");
        return;
    }
    // Having exactly the price is enough, which leaves 0 coins.
    if (user->coin() < price) {
        Bump("refused");
        if (Game* game = Game::Instance()) game->ShowTips(Localization::instance().GetValue("shop_not_enough_coins"));
        return;
    }
    user->ReduceCoin(price);
    Bump("bought");
    Report()["coins"] = user->coin();
}

void MetaDemo::ShowBonus() {
    LoginBonusPanel* bonus = OpenPanelPage<LoginBonusPanel>(bonusPath);
    if (!bonus) return;
    m_Bonus = vr::Handle<LoginBonusPanel>(bonus);
    const GameUser* user = Profile();
    // Keeps the day within the seven tiles: 0 login days count as day 1, and 12 as day 7.
    const int today = user ? std::clamp(user->loginDays(), 1, bonusDays) : 1;
    std::vector<int32_t> collected;
    if (user && user->acquiredDailyReward()) collected = *user->acquiredDailyReward();
    std::vector<LoginBonusItemData> days;
    for (int day = 1; day <= bonusDays; ++day) {
        // Collected is tested first and wins over the date. With today at 3 and only day 1
        // collected, day 1 is obtained, 2 and 3 can be claimed, and 4 to 7 are locked.
        const bool got = std::find(collected.begin(), collected.end(), day) != collected.end();
        days.push_back({day, got            ? LoginBonusItemData::Status_Obtained
                             : day <= today ? LoginBonusItemData::Status_CanGet
                                            : LoginBonusItemData::Status_Lock});
    }
    const vr::Handle<MetaDemo> self(this);
    bonus->Init(days, [self](LoginBonusItem* tile) {
        if (MetaDemo* demo = self.get()) demo->Claim(tile);
    });
}

void MetaDemo::Claim(LoginBonusItem* tile) {
    GameUser* user = Profile();
    if (!user || !tile) return;
    // Taken by reference, so creating the list and adding to it change the profile itself.
    auto& collected = user->acquiredDailyReward();
    if (!collected) collected.emplace();
    // A day already collected ends here, so a repeated click pays nothing.
    if (std::find(collected->begin(), collected->end(), tile->day()) != collected->end()) return;
    // The day and its coins change in memory, then one write saves both.
    collected->push_back(tile->day());
    // The call takes the new total, not the amount to add.
    user->UpdateCoin(user->coin() + bonusCoins, false);
    if (LoginBonusPanel* bonus = m_Bonus.get()) bonus->Refresh(tile->day(), LoginBonusItemData::Status_Obtained);
    Bump("claimed");
    Report()["coins"] = user->coin();
}

void MetaDemo::ShowRank() {
    RankProgress* rank = OpenPanelPage<RankProgress>(rankPath);
    if (!rank) return;
    m_Rank = vr::Handle<RankProgress>(rank);
    std::vector<RankUpStruct> lines;
    // Only rows of exactly two integers are kept, and other rows are dropped without a message.
    for (const auto& line : Data().value("rankTable", nlohmann::json::array()))
        if (line.is_array() && line.size() == 2 && line[0].is_number_integer() && line[1].is_number_integer())
            lines.push_back({line[0].get<int32_t>(), line[1].get<int64_t>()});
    const auto table = RankUpData::Create(std::move(lines));
    // Negative entries add nothing: 2, -1 and 3 make 5 stars.
    int64_t stars = 0;
    if (const GameUser* user = Profile())
        for (int32_t s : user->levelStars())
            stars += std::max(0, s);
    // Init hands over the table at 0 stars before the animation runs from 0 to the total.
    rank->Init(0, table);
    rank->FromToAnim(0, stars, {});
    // With no table the star total is still reported, but no rank.
    if (table) Report()["rank"] = table->GetRank(stars);
    Report()["stars"] = stars;
}
