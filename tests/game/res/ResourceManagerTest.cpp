/*
 * Checks how ResourceManager turns names into lookup paths and what it logs when a load fails.
 * LookupPath strips the extension or refuses the path, the typed loaders build their paths from
 * folders, numbers and plain names, and a failed load returns null. Refused editor paths stay
 * silent, missing assets leave information-level notes, and malformed names are logged as errors.
 * The last test loads every listed sound from the real resource tree.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/res/Audio.h"
#include "game/res/GameResourceManager.h"
#include "tests/support/LogCapture.h"

namespace {

// Refusal is an empty optional, not an empty string. Paths are refused for an Assets folder at any
// depth shown, for a parent step, for a leading slash and for an empty segment.
TEST(ResourceManagerTest, LookupPathDropsTheExtensionAndRefusesEditorAndUnsafePaths) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"Scene/Battle/Effects/HitFX.prefab", "Scene/Battle/Effects/HitFX"},
        {"Scene/Battle/Effects/HitFX", "Scene/Battle/Effects/HitFX"},
        {"Shared/UI/Sound/sound_click_ui.mp3", "Shared/UI/Sound/sound_click_ui"},
        {"a.png/b.png", "a.png/b"}, // only the file's own extension goes; folders keep their names
        {"Scene/Assets/x", std::nullopt},
        {"Assets/Resources/Roles/03/03.prefab", std::nullopt},
        {"../outside", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"Roles//03", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceManager::LookupPath(c.in), c.out) << c.in;
    // The path itself is acceptable, so the refusal comes from usePool alone.
    EXPECT_EQ(ResourceManager::LookupPath("Roles/03/03", /*usePool=*/true), std::nullopt);
}

TEST(ResourceManagerTest, EditorPathsYieldNothingWithoutALog) {
    vr::test::LogCapture log;
    EXPECT_FALSE(ResourceManager::Load<vr::Template>("Scene/Assets/x"));
    EXPECT_TRUE(log.all().empty());
}

// D2 pads to at least two digits and never cuts, so 3 gives 03 and 123 stays as it is. Join adds a
// slash only where the folder has none, and an empty folder adds nothing.
TEST(ResourceManagerTest, NumberedAndJoinedPaths) {
    EXPECT_EQ(ResourceManager::D2(3), "03");
    EXPECT_EQ(ResourceManager::D2(12), "12");
    EXPECT_EQ(ResourceManager::D2(123), "123");
    EXPECT_EQ(ResourceManager::GetRolePrefabPath(12), "Roles/12/12");
    EXPECT_EQ(ResourceManager::GetRolePrefabPath(3), "Roles/03/03");
    EXPECT_EQ(GameResourceManager::bugModelPath(2), "Scene/Battle/Widget/Bug02");
    EXPECT_EQ(ResourceManager::Join("Icons/PetIcons", "07"), "Icons/PetIcons/07");
    EXPECT_EQ(ResourceManager::Join("Scene/Battle/Widget/", "Bug02"), "Scene/Battle/Widget/Bug02");
    EXPECT_EQ(ResourceManager::Join("", "x"), "x");
}

// The lookups' notes are information-level: visible only with developer logging on.
struct InfoLogging {
    // The switch is global, so the destructor turns it off again even when an ASSERT leaves the
    // test early.
    InfoLogging() { GameDebug::SetInfoEnabled(true); }
    ~InfoLogging() { GameDebug::SetInfoEnabled(false); }
};

// Rank icons use the bare number, as in img_rank_icon0, while role icons use two digits, as in 07.
// The lookup note shows the path without its extension, and the sprite note shows it with .png.
TEST(ResourceManagerTest, MissingLoadsLogWhatTheyLookedUp) {
    InfoLogging info;
    vr::test::LogCapture log;
    EXPECT_FALSE(ResourceManager::LoadRankIcon(0));
    EXPECT_TRUE(log.contains("Load failed  filePath: Shared/UI/Sprites/RankIcons/img_rank_icon0"));
    EXPECT_FALSE(ResourceManager::LoadRoleIcon(7));
    EXPECT_TRUE(log.contains("Load failed  filePath: Icons/PetIcons/07"));
    EXPECT_TRUE(log.contains("LoadSprite failed! path:Icons/PetIcons/07.png"));
    // The next load fails on the same path as the one before, so without clearing, the old line
    // would satisfy the check.
    log.clear();
    EXPECT_FALSE(ResourceManager::LoadSprite("Icons/PetIcons", "07.png"));
    EXPECT_TRUE(log.contains("Load failed  filePath: Icons/PetIcons/07"));
    EXPECT_EQ(log.errors().size(), 0u); // missing assets are not errors here; callers decide
}

// A full path with an extension and a bare name lead to the same clip object. Only failures write
// the counted line, so one match means the missing name was looked up once and not retried in
// another spelling.
TEST(ResourceManagerTest, AudioLooksUpItsStemOnce) {
    InfoLogging info;
    vr::test::LogCapture log;
    auto clip = ResourceManager::LoadAudio("Shared/UI/Sound/sound_click_ui.mp3");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path(), "Shared/UI/Sound/sound_click_ui");
    EXPECT_EQ(ResourceManager::LoadUIAudio("sound_click_ui"), clip);

    EXPECT_FALSE(ResourceManager::LoadBattleSceneAudio("no_such_sound"));
    int lookups = 0;
    for (const auto& line : log.all()) lookups += line.find("Load failed  filePath: ") != std::string::npos;
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(log.contains("LoadAudio failed! path:Scene/Battle/SceneSound/no_such_sound"));
}

// Each name is refused with exactly one error, including the empty one, unlike a well-formed name
// whose asset is missing. A separator or parent step could otherwise lead out of the loader's own
// folder.
TEST(ResourceManagerTest, NamesFromDataMustBePlainFileNames) {
    vr::test::LogCapture log;
    EXPECT_FALSE(ResourceManager::LoadGoodsIcon("x/../../../Music/pw_home_01"));
    EXPECT_FALSE(ResourceManager::LoadUIAudio("../../Scene/Battle/SceneSound/sound_win"));
    EXPECT_FALSE(ResourceManager::LoadFont(".."));
    EXPECT_FALSE(ResourceManager::LoadOtherIcon(""));
    EXPECT_EQ(log.errors().size(), 4u);
}

// Comparing pointers shows that both names end at one shared template, not at two equal copies.
TEST(ResourceManagerTest, PrefabExtensionIsOptional) {
    auto a = ResourceManager::LoadPrefab(ResourceManager::audioSourceTemPath);
    auto b = ResourceManager::LoadPrefab("Shared/Prefabs/AudioSource");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(ResourceManager::LoadPrefab<vr::AudioSource>("Shared/Prefabs/AudioSource"));
}

// Every sound the game plays, and both music tracks, exist in the resource tree.
TEST(ResourceManagerTest, EveryNamedSoundExists) {
    // The name is added to the message because a failure inside the loop would not otherwise say
    // which sound is missing.
    for (const char* name : Audio::uiSounds) EXPECT_TRUE(ResourceManager::LoadUIAudio(name)) << name;
    for (const char* name : Audio::battleSounds) EXPECT_TRUE(ResourceManager::LoadBattleSceneAudio(name)) << name;
    for (const char* track : {ResourceManager::homeSceneMusic, ResourceManager::battleSceneMusic}) {
        auto clip = ResourceManager::Load<vr::AudioClip>(track);
        ASSERT_TRUE(clip) << track;
        // A length check catches a track that loads but holds next to nothing.
        EXPECT_GT(clip->length(), 5.0);
    }
}

} // namespace
