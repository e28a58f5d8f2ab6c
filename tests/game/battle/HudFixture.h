#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleResult.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/BattleUIViewController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/nav/ViewControllerNav.h"
#include "tests/support/LogCapture.h"

namespace hud_test {

// A profile and a game that only write down what they were asked.
class FakeHost : public IBattleGameHost {
public:
    enum class Ad { Success, Skip, Fail };

    double coin = 300;
    int32_t diamond = 12;
    int level = 2;
    std::vector<int> stars = std::vector<int>(6, 0);
    // Picks which callback PlayVideoAd runs. It is read at call time, so a test can change it
    // between two ads.
    Ad adOutcome = Ad::Success;
    int saves = 0, reloads = 0, nextLevels = 0;
    std::vector<std::string> notices;
    vr::UiEvent<double> coinEvent;
    vr::UiEvent<int32_t> diamondEvent;

    int64_t myPlayerId() const override { return 42; }
    std::string userName() const override { return "Runner"; }
    double coins() const override { return coin; }
    int32_t diamonds() const override { return diamond; }
    int profileLevel() const override { return level; }
    // Levels count from 1 and the vector from 0: level 1 reads stars[0], while levels 0 and 7 lie
    // outside the six entries and give 0.
    int GetStar(int l) const override { return l >= 1 && l <= int(stars.size()) ? stars[l - 1] : 0; }
    int maxLevel() const override { return int(stars.size()); }
    vr::UiEvent<double>& onUpdateCoin() override { return coinEvent; }
    vr::UiEvent<int32_t>& onUpdateDiamond() override { return diamondEvent; }
    // Stars keep the best result, so 3 followed by 1 stays 3. The score is added for every result,
    // even one whose level is out of range. The event fires last because listeners are handed the
    // new total: 300 coins and a score of 50 send 350.
    void RecordResult(const BattleResult& r) override {
        if (r.level >= 1 && r.level <= int(stars.size())) stars[r.level - 1] = std::max(stars[r.level - 1], r.star);
        coin += r.score;
        ++saves;
        coinEvent.invoke(coin);
    }
    void LoadCurLevelGame() override { ++reloads; }
    void NextLevel() override { ++nextLevels; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    // The callback runs before this call returns, so a test sees the outcome without running a
    // frame.
    void PlayVideoAd(Callback onSuc, Callback onSkip, FailCallback onFail) override {
        if (adOutcome == Ad::Success) onSuc();
        else if (adOutcome == Ad::Skip) onSkip();
        else onFail("no video");
    }
};

// The UI display of the tests' HUD.
class TestHudDisplay : public BattleUIViewController {
    VR_COMPONENT(TestHudDisplay, BattleUIViewController)
protected:
    const char* HudTemplatePath() const override { return "Demo/BattleHudUI"; }
};

// A controller whose battle ends when told.
class EndableController : public BattleController {
    VR_COMPONENT(EndableController, BattleController)
public:
    bool decided = false;
    BattleResult result;
    bool battleFinished() const override { return decided; }
    // Doesn't look at decided: fill in result before setting the flag, or the default result is
    // handed out.
    std::optional<BattleResult> GetBattleResult() override { return result; }
};

// A battle display that writes down its hooks.
class TestBattleDisplay : public BattleSceneViewController {
    VR_COMPONENT(TestBattleDisplay, BattleSceneViewController)
public:
    static inline std::vector<std::string> hooks;
    static inline bool throwInInit = false;
    // A world without map 1: the fallback for a missing scene comes back empty too.
    static inline bool noFallback = false;

    void WillLoadView(LoadEnd onEnd) override {
        // Each hook is noted before the base call, so a hook that the base triggers in turn is
        // listed after its caller.
        hooks.push_back("WillLoadView");
        BattleSceneViewController::WillLoadView(std::move(onEnd));
    }
    void DidLoadView() override {
        hooks.push_back("DidLoadView");
        BattleSceneViewController::DidLoadView();
    }
    void OnLoadedViewEnd() override {
        hooks.push_back("OnLoadedViewEnd");
        BattleSceneViewController::OnLoadedViewEnd();
    }
    void WillHideView() override {
        hooks.push_back("WillHideView");
        BattleSceneViewController::WillHideView();
    }
    // The base builds the scene first. With noFallback set, that scene's object is destroyed as
    // well as withheld, so it doesn't linger in the world while the caller sees null.
    Battle3DScene* GenBattle3DScene() override {
        Battle3DScene* scene = BattleSceneViewController::GenBattle3DScene();
        if (!noFallback || !scene) return scene;
        scene->gameObject()->destroy();
        return nullptr;
    }
    void CreateUI() override { OpenUI<TestHudDisplay>(); }
    BattleController* NewBattleController() override {
        return vr::SceneObject::create("BattleController", &transform())->addComponent<EndableController>();
    }
    // The throw comes after the hook is noted and before the controller's Init, which leaves the
    // controller uninitialised. This override hides the base overloads of the same name, hence the
    // using declaration after it.
    void InitBattle(const BattleData& data, int64_t myPlayerId) override {
        hooks.push_back("InitBattle");
        if (throwInInit) throw std::runtime_error("bad level data");
        m_Controller->Init(&data, myPlayerId, m_3DScene.get(), nullptr, nullptr);
    }
    using BattleSceneViewController::InitBattle;
    TestHudDisplay* hud() { return battleSceneNav()->FindDisplay<TestHudDisplay>(); }
};

// A headless engine on a 540 x 960 screen with the game's resources, a root stack and the fake
// host registered.
class HudTest : public ::testing::Test {
protected:
    // Before the engine: the HUD's counters leave the host's events when the engine ends.
    FakeHost host;
    vr::Engine engine;
    vr::test::LogCapture log;
    ViewControllerNav* root = nullptr;
    vr::EventSystem* events = nullptr;

    HudTest() {
        const char* assets = std::getenv("VITALRUN_ASSETS");
        vr::AssetDatabase::instance().setRoot(assets ? assets : "assets");
        vr::Renderer::current().setHeadlessScreenSize(540, 960);
        events = vr::SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
        root = vr::SceneObject::create("Root")->addComponent<ViewControllerNav>();
        IBattleGameHost::set(&host);
        TestBattleDisplay::hooks.clear();
        TestBattleDisplay::throwInInit = false;
        TestBattleDisplay::noFallback = false;
        engine.frame();
    }
    // Runs before the members are destroyed, so the registered pointer is cleared while host still
    // exists.
    ~HudTest() override { IBattleGameHost::set(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Rounds to whole frames at 60 a second: 1.5 gives int(90.5), which is 90 frames.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    // The display takes ownership of the data. The 90 frames that follow give loading time to
    // finish before the test looks at the view.
    TestBattleDisplay* OpenLevel(int level, int mapId) {
        auto data = std::make_unique<BattleData>();
        data->level = level;
        data->mapId = mapId;
        auto* display = root->LoadDisplay<TestBattleDisplay>();
        display->Init(std::move(data));
        seconds(1.5f);
        return display;
    }
};

} // namespace hud_test
