// The back key at the level's home in a real window: the two-button quit question comes up as
// a light card across the middle of the home view. VR_SCREENSHOT_OUT=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "game/nav/NoticePanel.h"
#include "game/shell/MGame.h"
#include "tests/support/CaptureConfig.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kMaxHomeFrames = 3600, kSettleFrames = 120;

// The share of near-white pixels in the middle of the frame (the card's place).
double whiteInTheMiddle(const vr::Texture& frame) {
    const auto& px = frame.pixels();
    int white = 0, all = 0;
    for (int y = kHeight * 40 / 100; y < kHeight * 55 / 100; ++y)
        for (int x = kWidth / 5; x < kWidth * 4 / 5; ++x) {
            const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
            white += px[i] > 235 && px[i + 1] > 235 && px[i + 2] > 235;
            ++all;
        }
    return double(white) / all;
}

TEST(QuitPromptScreenshot, BackAtHomeAsksOverTheDimmedHome) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr_quit_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    vr::PrefStore::openShared(dir / "prefs.sqlite3");
    vr::AppConfig config = vr::test::captureConfig();
    config.window.width = kWidth;
    config.window.height = kHeight;
    vr::App app(config);
    if (!app.ok()) GTEST_SKIP() << "no window";
    {
        vr::Engine engine(vr::EngineConfig{.headless = false});
        auto launch = vr::AssetDatabase::instance().load<vr::Template>("Scene/Launch/LaunchScene");
        ASSERT_TRUE(launch);
        launch->instantiate();
        // The splash waits for the preload, which a busy machine slows down in wall time.
        for (int frame = 0; frame < kMaxHomeFrames && MGame::Instance()->hudState() != "home"; ++frame)
            app.run(engine, 1);
        ASSERT_EQ(MGame::Instance()->hudState(), "home");
        // A first start of the day brings the daily bonus over the home: back closes it first.
        std::shared_ptr<vr::Texture> home;
        NoticePanel* notice = nullptr;
        for (int press = 0; press < 3 && !(notice && notice->isShowingNotice()); ++press) {
            home = vr::test::runAndCapture(app, engine, "home", kSettleFrames);
            ASSERT_TRUE(home);
            vr::Input::instance().setKey(vr::Key::Escape, true);
            app.run(engine, 1);
            vr::Input::instance().setKey(vr::Key::Escape, false);
            app.run(engine, 1);
            notice = MGame::Instance()->noticePanel();
        }
        const auto asked = vr::test::runAndCapture(app, engine, "quit_prompt", 60);
        ASSERT_TRUE(asked);
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isShowingNotice());
        EXPECT_GT(whiteInTheMiddle(*asked), 0.6);
        EXPECT_LT(whiteInTheMiddle(*home), 0.3);
        EXPECT_FALSE(engine.quitRequested());
        engine.applicationQuit();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
