/*
 * Checks how the game picks a language, loads its text table, answers lookups, and gives labels
 * their text and font. The language comes from the stored preference if that parses, otherwise
 * from the device locale; a load then reads the table for it from the current asset root. The
 * fixture swaps in a private preference store and can point the asset database at a temporary
 * folder, so the root must be put back afterwards. Some tests run on the shipped tables and fonts
 * and so check the content as well as the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/util/Localization.h"
#include "game/util/LocalizationText.h"
#include "game/util/TextFont.h"
#include "tests/support/LogCapture.h"

namespace {

// The root is read on the first call and kept, so that call has to come before a test redirects
// the database. Later calls return the original root whatever the database points at.
const std::filesystem::path& ShippedRoot() {
    static const std::filesystem::path root = vr::AssetDatabase::instance().root();
    return root;
}

// A preference store and device locale of the test's own; the shipped tables unless a test
// writes its own.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called for its side effect: it fixes the shipped root before the test can change it.
        ShippedRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("vr-loc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets/Data/Shared/Localization");
        vr::PrefStore::openShared(dir_ / "prefs.sqlite3");
        vr::PrefStore::instance().deleteKey(Localization::LanguageType_Key);
        // Clears the locale variables of the machine running the tests, which could otherwise
        // decide the language.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    }
    void TearDown() override {
        // The database outlives the fixture, so it is pointed back at the shipped assets before
        // the temporary folder is deleted.
        UseRoot(ShippedRoot());
        vr::PrefStore::instance().deleteKey(Localization::LanguageType_Key);
        unsetenv("LANG");
        std::filesystem::remove_all(dir_);
    }
    static void UseRoot(const std::filesystem::path& root) {
        vr::AssetDatabase::instance().setRoot(root);
        // Without this, an asset cached under the old root could be returned for the same path
        // under the new one.
        vr::AssetDatabase::instance().clearCache();
    }
    void WriteTable(const char* name, const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the root changes. From then on shipped assets are out of reach until the root is
        // restored.
        std::ofstream(dir_ / "assets/Data/Shared/Localization" / (std::string(name) + ".json")) << json;
        UseRoot(dir_ / "assets");
    }
    static void Store(const char* text) { vr::PrefStore::instance().setString(Localization::LanguageType_Key, text); }
    // Builds a fresh object instead of using the shared one, so the result depends only on the
    // language and root in force at this call.
    static Localization Loaded() {
        Localization l;
        l.LoadData();
        return l;
    }
    std::filesystem::path dir_;
};

TEST(LocalizationLocale, DeviceLocalesMapToLanguages) {
    // A script tag outranks the region: "zh-Hant-CN" is traditional despite CN. Without one, TW
    // and HK give traditional, and plain "zh" gives simplified. "zhx" falls to English, so a bare
    // prefix match on "zh" would not do.
    const struct {
        const char* locale;
        LanguageType language;
    } cases[] = {{"zh_CN.UTF-8", LanguageType::CN}, {"zh", LanguageType::CN},         {"zh-Hans-SG", LanguageType::CN},
                 {"zh_TW.UTF-8", LanguageType::TC}, {"zh_HK", LanguageType::TC},      {"zh-Hant", LanguageType::TC},
                 {"zh-Hant-CN", LanguageType::TC},  {"en_US.UTF-8", LanguageType::EN}, {"fr_FR", LanguageType::EN},
                 {"C", LanguageType::EN},           {"", LanguageType::EN},           {"zhx", LanguageType::EN}};
    for (const auto& c : cases) EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(LocalizationTest, TraditionalDeviceLoadsTheTraditionalTable) {
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Localization::language(), LanguageType::TC);
    EXPECT_EQ(Loaded().GetValue("confirm"), "確定");
}

TEST_F(LocalizationTest, StoredLanguageWinsWhenItParses) {
    setenv("LANG", "zh_CN.UTF-8", 1);
    // A stored value may be an exact name or a number, so "2" means TC. The match is case
    // sensitive: "en" fails, as do "7" and the empty text, and those fall back to the device's CN.
    const struct {
        const char* stored;
        LanguageType language;
    } cases[] = {{"EN", LanguageType::EN}, {"en", LanguageType::CN}, {"2", LanguageType::TC},
                 {"TC", LanguageType::TC}, {"7", LanguageType::CN},  {"", LanguageType::CN}};
    for (const auto& c : cases) {
        Store(c.stored);
        EXPECT_EQ(Localization::language(), c.language) << c.stored;
    }
    Store("EN");
    EXPECT_EQ(Loaded().GetValue("cancel"), "Cancel");
    Localization::setLanguage(LanguageType::TC);
    // The preference holds the name, not the number.
    EXPECT_EQ(vr::PrefStore::instance().getString(Localization::LanguageType_Key), "TC");
}

TEST_F(LocalizationTest, LineBreaksUnknownKeysAndBadValues) {
    Store("CN");
    // After JSON decoding, "ab" holds a backslash followed by n, which loading turns into a line
    // break. The lone backslash in "plain" must stay as it is.
    WriteTable("CN", R"({"ab": "A\\nB", "plain": "x\\y", "empty": null, "number": 3})");
    vr::test::LogCapture log;
    const Localization l = Loaded();
    EXPECT_EQ(log.errors().size(), 2u); // the two members that are not texts
    // Drops the two load errors, so the count further down covers lookups only.
    log.clear();
    EXPECT_EQ(l.GetValue("ab"), "A\nB");
    EXPECT_EQ(l.GetValue("plain"), "x\\y");
    bool found = true;
    EXPECT_EQ(l.GetValue("missing", found), "Invalid key:missing");
    EXPECT_FALSE(found);
    EXPECT_EQ(l.GetValue("empty"), "Invalid key:empty");
    // The null member was rejected on loading, so looking it up is reported just like a key that
    // was not in the table.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], "找不到语言值：missing");
}

TEST_F(LocalizationTest, MissingOrBrokenTableLeavesEveryLookupMissing) {
    Store("EN");
    // The temporary root has no table yet, so loading finds no file.
    UseRoot(dir_ / "assets");
    {
        vr::test::LogCapture log;
        const Localization l = Loaded();
        EXPECT_TRUE(log.contains("找不到语言数据文件：EN"));
        EXPECT_EQ(l.GetValue("confirm"), "Invalid key:confirm");
    }
    // The first two are valid JSON but not objects, and the third does not parse; the outcome is
    // the same for each.
    for (const char* broken : {"null", "[1, 2]", "{not json"}) {
        WriteTable("EN", broken);
        vr::test::LogCapture log;
        EXPECT_EQ(Loaded().GetValue("confirm"), "Invalid key:confirm") << broken;
        EXPECT_FALSE(log.errors().empty());
    }
}

TEST(LocalizationTable, BrokenTextKeepsTheLoadedTable) {
    Localization l;
    l.LoadTable(R"({"confirm": "OK"})", "first");
    for (const char* broken : {"null", "[1, 2]", "{not json", ""}) {
        vr::test::LogCapture log;
        // The failed load must leave the table from "first" in place, which the lookup below
        // confirms.
        l.LoadTable(broken, "second");
        EXPECT_TRUE(log.contains("语言数据文件不是 JSON 对象：second")) << broken;
        EXPECT_EQ(l.GetValue("confirm"), "OK") << broken;
    }
    l.LoadTable(R"({"cancel": "Cancel"})", "third");
    EXPECT_EQ(l.GetValue("confirm"), "Invalid key:confirm"); // a good table replaces the old one
}

TEST_F(LocalizationTest, ChangingTheLanguageKeepsTheLoadedTexts) {
    Store("CN");
    // The texts are read once, here. Changing the language affects later loads, not this object.
    const Localization l = Loaded();
    EXPECT_EQ(l.GetValue("cancel"), "取消");
    Localization::setLanguage(LanguageType::EN);
    EXPECT_EQ(l.GetValue("cancel"), "取消");
    EXPECT_EQ(Loaded().GetValue("cancel"), "Cancel");
}

TEST_F(LocalizationTest, ShippedTablesHoldTheSameKeysAndEveryKeyTheGameUses) {
    // One key set per table, in the order CN, EN, TC of the loop below, with i moved on by hand.
    std::set<std::string> keys[3];
    int i = 0;
    for (const char* name : {"CN", "EN", "TC"}) {
        const auto table = vr::AssetDatabase::instance().load<vr::TextAsset>(std::string("Data/Shared/Localization/") + name);
        ASSERT_TRUE(table) << name;
        const auto json = nlohmann::json::parse(table->text);
        for (const auto& [key, value] : json.items()) {
            EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << name << " " << key;
            keys[i].insert(key);
        }
        ++i;
    }
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(keys[0], keys[2]);
    // Checking the first table is enough, since the other two were just compared with it.
    for (const char* used : {"prompt", "confirm", "cancel", "news", "setting_panel_restart_content", "game_tips_01",
                             "game_tips_30", "in_injured", "login_day", "player_level"})
        EXPECT_TRUE(keys[0].contains(used)) << used;
    for (const LanguageType t : {LanguageType::CN, LanguageType::EN, LanguageType::TC}) {
        Store(ToString(t));
        vr::test::LogCapture log;
        const Localization l = Loaded();
        // The "{0}" placeholder has to survive in each translation, or a value could not be filled
        // in.
        EXPECT_NE(l.GetValue("login_day").find("{0}"), std::string::npos);
        EXPECT_NE(l.GetValue("setting_panel_restart_content").find('\n'), std::string::npos);
        EXPECT_TRUE(log.errors().empty());
    }
}

TEST_F(LocalizationTest, TraditionalTableIsUpToDate) {
    const auto tool = ShippedRoot().parent_path() / "tools/localization/make_tc_table.py";
    ASSERT_TRUE(std::filesystem::exists(tool));
    // The quotes keep a path with spaces in one piece. The result is 0 only if the script could be
    // run and reported success, so python3 must be installed.
    EXPECT_EQ(std::system(("python3 '" + tool.string() + "' --check").c_str()), 0);
}

TEST_F(LocalizationTest, LabelsTakeTheirTextWhenShown) {
    Store("EN");
    vr::Engine engine;
    auto* o = vr::SceneObject::create("Label");
    // Built while inactive, so that the key is set before the component is first shown; activating
    // the object is what triggers the lookup.
    o->setActive(false);
    auto* label = o->addComponent<vr::Text>();
    label->setText("authored");
    auto* known = o->addComponent<LocalizationText>();
    known->key = "confirm";
    o->setActive(true);
    // Compared with the shared table, not with a literal, because another test may have loaded
    // that instance under a different language.
    EXPECT_EQ(label->text(), Localization::instance().GetValue("confirm"));

    auto* other = vr::SceneObject::create("Other");
    other->setActive(false);
    auto* kept = other->addComponent<vr::Text>();
    kept->setText("authored");
    other->addComponent<LocalizationText>()->key = "no_such_key";
    vr::test::LogCapture log;
    other->setActive(true);
    // An unknown key leaves the label's own text in place, so the "Invalid key" answer does not
    // reach the screen.
    EXPECT_EQ(kept->text(), "authored");
    EXPECT_TRUE(log.contains("找不到语言值：no_such_key"));
}

// A label with a TextFont, shown for its first frame.
vr::Text* LabelWithTextFont(vr::Engine& engine, std::shared_ptr<vr::Font> authored = nullptr) {
    auto* o = vr::SceneObject::create("Label");
    auto* label = o->addComponent<vr::Text>();
    // Set before the frame runs, so a test can tell a font that was kept from one that was
    // replaced.
    if (authored) label->setFont(std::move(authored));
    o->addComponent<TextFont>();
    engine.frame(1.f / 60);
    return label;
}

TEST_F(LocalizationTest, LabelsTakeTheFontOfTheirLanguageWhichDrawsItsTable) {
    for (const LanguageType t : {LanguageType::CN, LanguageType::EN, LanguageType::TC}) {
        const std::string name = ToString(t);
        SCOPED_TRACE(name);
        Store(name.c_str());
        // A new engine for each language, so nothing from the previous round's scene is left.
        vr::Engine engine;
        vr::test::LogCapture log;
        vr::Font* font = LabelWithTextFont(engine)->font();
        ASSERT_TRUE(font);
        EXPECT_EQ(font->path(), "Font/" + name);
        EXPECT_TRUE(log.errors().empty());
        // Every character of the language's texts has a glyph in its font.
        const auto table = vr::AssetDatabase::instance().load<vr::TextAsset>("Data/Shared/Localization/" + name);
        ASSERT_TRUE(table);
        const auto texts = nlohmann::json::parse(table->text);
        std::string missing;
        // Characters below the space, such as line breaks, need no glyph. The key is added once
        // per missing character, so a failure names each text affected.
        for (const auto& [key, value] : texts.items())
            for (const char32_t c : vr::TextLayout::decodeUtf8(value.get<std::string>()))
                if (c >= U' ' && !font->glyph(32, c).provided) missing += key + " ";
        EXPECT_EQ(missing, "");
    }

    // A label set in the template takes the font, not one on the component's own object.
    Store("TC");
    vr::Engine engine;
    auto* target = vr::SceneObject::create("Target")->addComponent<vr::Text>();
    auto* own = vr::SceneObject::create("Own");
    auto* ownLabel = own->addComponent<vr::Text>();
    own->addComponent<TextFont>()->m_Text = target;
    engine.frame(1.f / 60);
    EXPECT_EQ(target->font()->path(), "Font/TC");
    EXPECT_EQ(ownLabel->font()->path(), vr::Font::kDefaultPath);
}

TEST_F(LocalizationTest, LabelsKeepTheirFontWhenTheLanguageHasNone) {
    // Sets up three situations: CN has a usable font, EN has a file that is not a font, and TC has
    // no file.
    const auto shipped = ShippedRoot() / "Font/CN.ttc";
    std::filesystem::create_directories(dir_ / "assets/Font");
    std::filesystem::copy_file(shipped, dir_ / "assets/Font/CN.ttc");
    std::ofstream(dir_ / "assets/Font/EN.ttf") << "not a font";
    UseRoot(dir_ / "assets");
    // Holds the same font data as CN but under another name, so the path alone shows which font
    // the label ended up with.
    const auto authored = vr::Font::loadFile(shipped, "Authored");
    ASSERT_TRUE(authored);
    // Only the usable font replaces the authored one. A file that cannot be read is logged, while
    // an absent one is passed over silently.
    const struct {
        const char* language;
        const char* font;
        bool error;
    } cases[] = {{"CN", "Font/CN", false}, {"EN", "Authored", true}, {"TC", "Authored", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Store(c.language);
        vr::Engine engine;
        vr::test::LogCapture log;
        EXPECT_EQ(LabelWithTextFont(engine, authored)->font()->path(), c.font);
        EXPECT_EQ(!log.errors().empty(), c.error); // a broken font file is a content fault worth a line
    }
    // No label at all: nothing to give the font to.
    Store("CN");
    vr::Engine engine;
    auto* bare = vr::SceneObject::create("Bare")->addComponent<TextFont>();
    engine.frame(1.f / 60);
    EXPECT_EQ(bare->text(), nullptr);
}

} // namespace
