/*
 * Gives a shell test its own preference file, calendar day, launch options and engine, and puts
 * the shared ones back afterwards. The store, the day source and the options are global, so the
 * constructor replaces them before the test creates a game.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/PrefStore.h"
#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/util/LaunchOptions.h"

// A preference store of the test's own, a fixed calendar day and a headless engine.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_'); // table cases are named "Case/3"
        // The process id keeps test programs running at the same time apart.
        dir = std::filesystem::temp_directory_path() / ("vr_shell_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vr::PrefStore::openShared(dir / "prefs.sqlite3");
        // The source holds this fixture's address, so the destructor must clear it.
        GameUser::SetDayOfMonthSource([this] { return today; });
        LaunchOptions::instance() = LaunchOptions{};
    }
    ~ShellFixture() override {
        GameUser::SetDayOfMonthSource({});
        LaunchOptions::instance() = LaunchOptions{};
        std::filesystem::remove_all(dir);
    }
    vr::PrefStore& store() { return vr::PrefStore::instance(); }
    // A missing profile reads as JSON null instead of failing to parse.
    nlohmann::json storedProfile() { return nlohmann::json::parse(store().getString(Game::LocalUserDataKey, "null")); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame();
    }

    std::filesystem::path dir;
    int today = 7;
    // Declared last, so it is destroyed before the members above it.
    vr::Engine engine{vr::EngineConfig{}};
};
