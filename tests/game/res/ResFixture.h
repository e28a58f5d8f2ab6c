#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/PrefStore.h"

// An engine (headless: null audio) and a preference store in a fresh folder of its own.
class ResFixture : public ::testing::Test {
protected:
    ResFixture() {
        dir = std::filesystem::temp_directory_path() /
              ("vr_res_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = std::make_unique<vr::PrefStore>(dir / "prefs.db");
    }
    ~ResFixture() override {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // The store closed and opened again, as on the next start of the game.
    void restartStore() {
        store.reset();
        store = std::make_unique<vr::PrefStore>(dir / "prefs.db");
    }

    std::filesystem::path dir;
    std::unique_ptr<vr::PrefStore> store;
    vr::Engine engine{vr::EngineConfig{}};
};
