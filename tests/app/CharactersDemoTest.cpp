// The character show: headless, every figure walks through every action with its events in
// order; in a window, the four statuses stand side by side, widening from sick to invincible,
// with the invincible figure's golden rim drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "tests/app/RunVitalrun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path assetsDir() {
    const char* a = std::getenv("VITALRUN_ASSETS");
    return a ? fs::path(a) : fs::path("assets");
}

fs::path tempDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("vitalrun-characters-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(CharactersDemo, WalksEveryFigureThroughEveryActionHeadless) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "3600", "--scene", "Demo/Characters", "--data-dir",
                                    tempDir("headless").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const json& c = r.report["characters"];
    EXPECT_EQ(c["models"], 6);
    EXPECT_EQ(c["scriptDone"], true) << "the script must fit the run";
    // 38 actions for each of the four statuses, 9 for the enemy and for the boss.
    EXPECT_EQ(c["actionsPlayed"], 4 * 38 + 2 * 9);
    EXPECT_EQ(c["actionsMissed"], json::array());
    EXPECT_EQ(c["eventOrderFaults"], json::array());
    EXPECT_EQ(c["anchorsMissing"], json::array());
    const json& events = c["events"];
    for (const char* once : {"OnHit", "OnGrab", "OnRelease", "OnThrow", "OnFallDown"}) EXPECT_EQ(events[once], 4) << once;
    // Both lift clips, pass and fail, on each of the four.
    EXPECT_EQ(events["OnWeightLift"], 8);
    EXPECT_EQ(events["OnWeightRelease"], 8);
    EXPECT_GE(events["OnCough"].get<int>(), 1) << "the sick shuffle coughs";
    // One light attack each: its effect and its sound.
    EXPECT_EQ(c["fxSpawned"], 4);
    EXPECT_EQ(c["soundsPlayed"], 4);
}

// Runs the executable in a window (a private Xvfb when there is no display).
int runWindowed(const std::vector<std::string>& args) {
    const char* bin = std::getenv("VITALRUN_BIN");
    if (!bin) return -1;
    const std::string display = (assetsDir().parent_path() / "scripts" / "with-display").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(display.c_str()), const_cast<char*>(bin)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        // The windowed game loads Mesa and D-Bus, which keep memory until exit (see
        // tests/support/DisplayLeakOptions.cpp); the headless runs check our own leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        ::execv(display.c_str(), argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where the scene's camera shows a world point, in pixels from the top-left.
struct View {
    vr::Vector3 eye{0.f}, right{0.f}, up{0.f}, forward{0.f};
    float tanHalf = 0, aspect = 1;
    int width = 1, height = 1;

    vr::Vector2 pixel(vr::Vector3 p) const {
        const vr::Vector3 d = p - eye;
        const float z = glm::dot(d, forward);
        const float x = glm::dot(d, right) / (z * tanHalf * aspect), y = glm::dot(d, up) / (z * tanHalf);
        return {(0.5f + 0.5f * x) * float(width), (0.5f - 0.5f * y) * float(height)};
    }
};

const json* childNamed(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

class CharactersScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path dir = tempDir("shot");
        const fs::path png = dir / "characters.png";
        ASSERT_EQ(runWindowed({"--scene", "Demo/Characters", "--frames", "90", "--screenshot", png.string(),
                               "--data-dir", dir.string()}),
                  0);
        image = vr::Texture::loadFile(png);
        ASSERT_TRUE(image) << "no screenshot written";

        std::ifstream in(assetsDir() / "Demo" / "Characters.prefab");
        const json scene = json::parse(in);
        const json* cam = childNamed(scene, "Main Camera");
        ASSERT_TRUE(cam);
        const auto pos = (*cam)["position"], rot = (*cam)["rotation"];
        const float pitch = glm::radians(rot[0].get<float>()), yaw = glm::radians(rot[1].get<float>());
        view.eye = {pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>()};
        // Euler order z, x, y: pitch first, then yaw.
        view.forward = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
        view.right = {std::cos(yaw), 0.f, -std::sin(yaw)};
        view.up = glm::cross(view.forward, view.right);
        view.tanHalf = std::tan(glm::radians((*cam)["components"][0]["fieldOfView"].get<float>()) * 0.5f);
        view.width = image->width();
        view.height = image->height();
        view.aspect = float(view.width) / float(view.height);
        for (const auto& lane : (*childNamed(scene, "Lineup"))["children"])
            lanes.push_back({lane["name"].get<std::string>(), lane["position"][0].get<float>()});
    }
    static void TearDownTestSuite() { image.reset(); }

    static vr::Color at(int x, int y) { return image->getPixel(x, image->height() - 1 - y); }
    static float distance(vr::Color a, vr::Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    struct Span {
        int left = -1, right = -1;
        int width() const { return left < 0 ? 0 : right - left + 1; }
    };
    // The figure's pixels on one image row, within its lane: whatever differs from the stage
    // just outside the lane, on the side towards the middle of the picture.
    static Span spanAt(float laneX, float height) {
        const vr::Vector2 a = view.pixel({laneX + 0.6f, height, 0.f}), b = view.pixel({laneX - 0.6f, height, 0.f});
        const int y = int(std::lround(a.y)), x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
        const bool leftHalf = x0 + x1 < image->width();
        const vr::Color stage = at(leftHalf ? x1 + 2 : x0 - 2, y);
        Span s;
        for (int x = x0; x <= x1; ++x)
            if (distance(at(x, y), stage) > 0.12f) {
                if (s.left < 0) s.left = x;
                s.right = x;
            }
        return s;
    }

    struct Lane {
        std::string name;
        float x;
    };
    static inline std::shared_ptr<vr::Texture> image;
    static inline View view;
    static inline std::vector<Lane> lanes;
};

TEST_F(CharactersScreenshot, SilhouettesWidenFromSickToInvincible) {
    ASSERT_TRUE(image);
    ASSERT_EQ(lanes.size(), 4u);
    int previous = 0;
    for (const auto& lane : lanes) {
        int widest = 0;
        for (float h = 1.0f; h <= 1.36f; h += 0.02f) widest = std::max(widest, spanAt(lane.x, h).width());
        EXPECT_GT(widest, previous * 1.08f) << lane.name << " is no broader than the status before it";
        previous = widest;
    }
}

// The golden rim lights the invincible figure's edges brighter and yellower than any colour
// of its palette can show under the sun; no other status has a pixel like that.
TEST_F(CharactersScreenshot, TheInvincibleRimIsGolden) {
    ASSERT_TRUE(image);
    ASSERT_EQ(lanes.size(), 4u);
    auto rimPixels = [](float laneX) {
        const vr::Vector2 top = view.pixel({laneX, 1.75f, 0.f}), bottom = view.pixel({laneX, 0.1f, 0.f});
        const vr::Vector2 a = view.pixel({laneX + 0.6f, 1.f, 0.f}), b = view.pixel({laneX - 0.6f, 1.f, 0.f});
        int count = 0;
        for (int y = int(top.y); y <= int(bottom.y); ++y)
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
                const vr::Color c = at(x, y);
                count += c.r > 0.9f && c.g > 0.86f && c.b < 0.45f;
            }
        return count;
    };
    for (size_t i = 0; i < 3; ++i) EXPECT_LE(rimPixels(lanes[i].x), 2) << lanes[i].name;
    EXPECT_GE(rimPixels(lanes[3].x), 40) << "no golden rim on " << lanes[3].name;
}

} // namespace
