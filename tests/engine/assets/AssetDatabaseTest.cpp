/*
 * Exercises the asset database against real files in a temporary tree: how a path is normalized,
 * which file a type selects, how long a loaded asset stays cached and what is refused. Each
 * fixture test writes files, asks through the shared database instance and then looks at the
 * result and the captured log. Several tests change or delete a file after loading it, since stale
 * content is what tells the cache from the disk. Assets are identified by path without extension
 * together with their type.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/AssetTree.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

// The tree must come up before a test loads anything, as its constructor points the shared
// database at the new folder.
class AssetDatabaseTest : public ::testing::Test {
protected:
    AssetDatabase& db = AssetDatabase::instance();
    test::AssetTree tree;
    test::LogCapture log;
};

// Only a known extension at the very end is dropped, in any letter case as "Data/Table.CSV" shows;
// dots in folder names stay. Paths that are empty, absolute, hold a backslash or contain an empty,
// "." or ".." segment give nullopt.
TEST(AssetPathTest, NormalizeDropsKnownExtensionsAndRejectsUnsafePaths) {
    const std::pair<const char*, const char*> good[] = {
        {"Demo/Crate", "Demo/Crate"},
        {"Demo/Crate.prefab", "Demo/Crate"},
        {"Data/Shared/Localization/CN.json", "Data/Shared/Localization/CN"},
        {"Scene/Battle/场景/03.prefab", "Scene/Battle/场景/03"},
        {"Data/Map/地图_7.bytes", "Data/Map/地图_7"},
        {"Data/Table.CSV", "Data/Table"},
        {"Map/v1.5", "Map/v1.5"}, // not an extension we read: part of the stem
        {"a.b/c.txt", "a.b/c"},
        {".hidden", ".hidden"},
    };
    for (auto [in, out] : good) EXPECT_EQ(AssetDatabase::normalize(in), std::optional<std::string>(out)) << in;

    const char* bad[] = {"", "/etc/passwd", "../secret", "Demo/../../x", "Demo/..", "a//b", "a/", "a\\b",
                         "./a", "a/./b", "C:\\Windows"};
    for (const char* in : bad) EXPECT_EQ(AssetDatabase::normalize(in), std::nullopt) << in;
    // The explicit length keeps the zero byte in the view; built from the bare literal, it would
    // end after "a" and be a valid path.
    EXPECT_EQ(AssetDatabase::normalize(std::string_view("a\0b", 3)), std::nullopt);
}

TEST_F(AssetDatabaseTest, LookupIgnoresTheExtensionAndPicksTheFileOfTheType) {
    tree.write("Dir/Foo.prefab", R"({"name": "FooTemplate"})");
    tree.write("Dir/Foo.json", R"({"text": true})");

    auto t = db.load<Template>("Dir/Foo");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->prototype().name(), "FooTemplate");
    EXPECT_EQ(t->path(), "Dir/Foo");

    auto text = db.load<TextAsset>("Dir/Foo");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, R"({"text": true})");
    // The extension a caller writes changes nothing: the type decides.
    EXPECT_EQ(db.load<TextAsset>("Dir/Foo.prefab"), text);
    // Equal pointers show that the extension is gone before the cache is consulted, and that both
    // types can be cached under one path.
    EXPECT_EQ(db.load<Template>("Dir/Foo.json"), t);

    EXPECT_EQ(db.find("Dir/Foo", typeid(Template)), tree.dir() / "Dir/Foo.prefab");
    EXPECT_EQ(db.find("Dir/Foo", typeid(TextAsset)), tree.dir() / "Dir/Foo.json");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AssetDatabaseTest, CacheSharesOneInstanceUntilCleared) {
    tree.write("Text/Notes.txt", "hello");
    auto a = db.load<TextAsset>("Text/Notes");
    auto b = db.load<TextAsset>("Text/Notes.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Changing the file behind the cache's back makes the two sources differ: "hello" can only
    // come from memory, "changed" only from disk.
    tree.write("Text/Notes.txt", "changed");
    EXPECT_EQ(db.load<TextAsset>("Text/Notes")->text, "hello");
    db.clearCache();
    auto c = db.load<TextAsset>("Text/Notes");
    // The first asset is still held by a, so the new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->text, "changed");
}

TEST_F(AssetDatabaseTest, ForgetDropsOneCachedAssetOnly) {
    tree.write("Text/A.txt", "a1");
    tree.write("Text/B.txt", "b1");
    auto a = db.load<TextAsset>("Text/A");
    auto b = db.load<TextAsset>("Text/B");
    tree.write("Text/A.txt", "a2");
    tree.write("Text/B.txt", "b2");
    // Both files changed, but only A is dropped: A then reads "a2" while B returns the same
    // pointer as before. The extension in the argument is normalized away here too.
    db.forget("Text/A.txt", typeid(TextAsset));
    EXPECT_EQ(db.load<TextAsset>("Text/A")->text, "a2");
    EXPECT_EQ(db.load<TextAsset>("Text/B"), b) << "other entries stay cached";
    db.forget("Text/B", typeid(Template)); // another type under the same path
    EXPECT_EQ(db.load<TextAsset>("Text/B"), b);
    db.forget("../outside", typeid(TextAsset)); // unsafe paths are simply not cached
    EXPECT_TRUE(log.errors().empty());
    // A is listed again because the load after forget() cached it anew.
    EXPECT_EQ(db.cachedPaths(), (std::vector<std::string>{"Text/A", "Text/B"}));
    db.forget("Text/A", typeid(TextAsset));
    EXPECT_EQ(db.cachedPaths(), (std::vector<std::string>{"Text/B"}));
}

TEST_F(AssetDatabaseTest, ExistsAnswersAsLoadWouldFromTheCacheFirst) {
    tree.write("Text/Kept.txt", "kept");
    ASSERT_NE(db.load<TextAsset>("Text/Kept"), nullptr);
    // With the file gone, a positive answer can only come from the cache.
    std::filesystem::remove(tree.dir() / "Text/Kept.txt");
    EXPECT_TRUE(db.exists("Text/Kept.txt", typeid(TextAsset))); // load still gives the cached copy
    EXPECT_FALSE(db.exists("Text/Kept", typeid(Template)));    // another type asks the disk
    db.forget("Text/Kept", typeid(TextAsset));
    EXPECT_FALSE(db.exists("Text/Kept", typeid(TextAsset)));
    EXPECT_FALSE(db.exists("../Text/Kept", typeid(TextAsset)));
}

TEST_F(AssetDatabaseTest, MissingOrUnsafeAssetGivesNullAndOneError) {
    tree.write("Text/Real.txt", "x");
    // Text/Real.txt exists, yet a Template cannot be read from a .txt, so the second case is
    // reported as not found, with the stem and the wanted type.
    const std::pair<const char*, const char*> cases[] = {
        {"Text/Missing", "Asset not found: \"Text/Missing\""},
        {"Text/Real.prefab", "Asset not found: \"Text/Real\" (Template)"},
        {"../Text/Real", "Unsafe resource path \"../Text/Real\""},
        {"/etc/hostname", "Unsafe resource path \"/etc/hostname\""},
        {"Text\\Real", "Unsafe resource path"},
    };
    for (auto [path, message] : cases) {
        // Emptied for each case, so the count of one below belongs to that path alone.
        log.clear();
        EXPECT_EQ(db.load<Template>(path), nullptr) << path;
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}

TEST_F(AssetDatabaseTest, LinksLeadingOutOfTheTreeAreNotFollowed) {
    // Its destructor runs before the fixture's tree and puts the root back to that tree, which in
    // turn restores the original one.
    test::AssetTree outside; // now the root; switch back below
    outside.write("secret.txt", "top secret");
    AssetDatabase::instance().setRoot(tree.dir());
    tree.write("Text/Inside.txt", "fine");
    std::filesystem::create_symlink(outside.dir() / "secret.txt", tree.dir() / "Text/Leak.txt");
    std::filesystem::create_symlink(tree.dir() / "Text/Inside.txt", tree.dir() / "Text/Alias.txt");

    // exists() and load() must agree on refusing the link, or a caller could be promised an asset
    // it then fails to get.
    EXPECT_FALSE(db.exists("Text/Leak", typeid(TextAsset)));
    EXPECT_EQ(db.load<TextAsset>("Text/Leak"), nullptr);
    ASSERT_NE(db.load<TextAsset>("Text/Alias"), nullptr); // a link inside the tree is fine
    EXPECT_EQ(db.load<TextAsset>("Text/Alias")->text, "fine");
}

TEST_F(AssetDatabaseTest, ListNamesAssetsOfOneTypeInOneFolder) {
    tree.write("Level/B.prefab", "{}");
    tree.write("Level/A.prefab", "{}");
    tree.write("Level/A.json", "{}");
    tree.write("Level/Notes.txt", "");
    tree.write("Level/Sub/C.prefab", "{}");
    tree.write("Top.prefab", "{}");
    // B was written first but A is listed first, so the result is sorted. Level/Sub/C is absent
    // because subfolders are not searched.
    EXPECT_EQ(db.list("Level", typeid(Template)), (std::vector<std::string>{"Level/A", "Level/B"}));
    // A comes from A.json and Notes from Notes.txt, since both extensions belong to TextAsset.
    EXPECT_EQ(db.list("Level", typeid(TextAsset)), (std::vector<std::string>{"Level/A", "Level/Notes"}));
    EXPECT_EQ(db.list("", typeid(Template)), (std::vector<std::string>{"Top"}));
    EXPECT_TRUE(db.list("../Level", typeid(Template)).empty());
    EXPECT_TRUE(db.list("Nowhere", typeid(Template)).empty());
}

} // namespace
