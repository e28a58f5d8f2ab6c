// A run killed at any instant while the level pays and the ×10 bonus is credited leaves the
// stored coins old, old + c or old + 10c (the last once the bonus was reported): every credit
// is one whole write, made before the screen shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/PrefStore.h"
#include "game/meta/MResultUIViewController.h"
#include "game/shell/GameUser.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/KilledChild.h"

namespace {

constexpr double kOld = 100;
constexpr float kPaid = 30;

// The child: the level pays, the result screen opens, the bonus advert rewards; it acks the
// bonus once the screen took it, then idles until it is killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& prefs, const vr::test::KilledChild::Ack& ack) {
    vr::PrefStore::openShared(prefs);
    vr::Engine engine{vr::EngineConfig{}};
    RecordingGame* game = RecordingGame::Create(10, 10);
    engine.frame();
    std::vector<std::string> calls;
    auto network = std::make_unique<FakeAdController>("fake", calls);
    FakeAdController* ad = network.get();
    std::vector<std::unique_ptr<AdController>> networks;
    networks.push_back(std::move(network));
    AdManager ads;
    ads.Init(std::move(networks));
    MResultUIViewController::adManager(&ads);
    auto* nav = vr::SceneObject::create("Nav")->addComponent<ViewControllerNav>();
    GameUser* user = game->user();
    user->UpdateCoin(user->coin() + kPaid, false);
    PersonalResultPanelData data;
    data.win = true;
    data.coin = kPaid;
    data.level = 1;
    auto* result = nav->LoadDisplay<MResultUIViewController>();
    result->Init(data);
    engine.frame();
    result->OnClickAdMulti();
    ad->Fire("reward");
    ad->Fire("close");
    if (result->bonusTaken()) ack(1);
    for (;;)
        engine.frame();
}

TEST(ResultCoinsKill, AKillLeavesOldOldPlusPayOrTenTimesThePay) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr_meta_kill_" + std::to_string(::getpid()));
    std::mt19937 random(20261225);
    std::set<double> seen;
    for (int round = 0; round < 12; ++round) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto prefs = dir / "prefs.sqlite3";
        {
            vr::PrefStore store(prefs);
            store.setString(Game::LocalUserDataKey,
                            nlohmann::json{{"coin", kOld}, {"level", 1}, {"curRoleId", 1}}.dump());
        }
        vr::test::KilledChild child([&](const vr::test::KilledChild::Ack& ack) { PlayUntilKilled(prefs, ack); });
        ASSERT_TRUE(child.started());
        child.KillAfter(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        const bool bonusReported = child.DrainAcks().has_value();
        vr::PrefStore store(prefs);
        const auto profile = nlohmann::json::parse(store.getString(Game::LocalUserDataKey, "{}"), nullptr, false);
        ASSERT_TRUE(profile.is_object()) << "round " << round;
        const double coin = profile.value("coin", -1.0);
        EXPECT_TRUE(coin == kOld || coin == kOld + kPaid || coin == kOld + 10 * kPaid)
            << "round " << round << ": " << coin;
        if (bonusReported) {
            EXPECT_EQ(coin, kOld + 10 * kPaid) << "round " << round;
        }
        seen.insert(coin);
    }
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(seen.empty());
}

} // namespace
