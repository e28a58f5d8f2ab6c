/*
 * Runs PrefStore against real files in a temporary directory: typed values, defaults, deletion, a
 * writer killed mid-loop, damaged files and a path that cannot be created. Several tests write
 * through one store, let it go out of scope and open the same path again, so that what they read
 * has come from disk. The fixture also captures the log, because a recovery must report itself
 * once and normal use must report nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <random>

#include "engine/platform/PrefStore.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LogCapture.h"

using namespace vr;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefStoreTest : public ::testing::Test {
protected:
    PrefStoreTest() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the fixtures within one process.
        dir = fs::temp_directory_path() / ("vr-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir);
        file = dir / "prefs.sqlite3";
    }
    ~PrefStoreTest() override {
        // With an error code remove_all reports a failed removal through it instead of throwing,
        // which would end the program when thrown from a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Store files other than the live one (what was moved aside).
    std::vector<fs::path> asideFiles() const {
        // Paths are gathered first, so a caller can delete the files without disturbing a
        // directory walk in progress.
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    fs::path file;
    test::LogCapture log;
};

TEST_F(PrefStoreTest, ValuesPersistAcrossReopenWithTheirTypes) {
    // Pasted into an SQL statement, this key would close the string and drop the table. It has to
    // be stored as plain data.
    const std::string hostileKey = "name'); DROP TABLE prefs; --";
    {
        PrefStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.setInt("level", 7));
        EXPECT_TRUE(store.setInt("min", INT_MIN));
        EXPECT_TRUE(store.setInt("max", INT_MAX));
        EXPECT_TRUE(store.setFloat("volume", 0.1f));
        EXPECT_TRUE(store.setString("nick", "跑者 \"one\"\n"));
        EXPECT_TRUE(store.setString("empty", ""));
        EXPECT_TRUE(store.setString(hostileKey, "plain value"));
        // The explicit lengths carry the zero bytes along. Built from the pointer alone the key
        // would be just "nul", which is checked below not to exist.
        EXPECT_TRUE(store.setString(std::string("nul\0key", 7), std::string("a\0b", 3)));
    }
    PrefStore store(file);
    EXPECT_EQ(store.getInt("level"), 7);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    // An exact compare is right here: the same float must come back, and widening a float to
    // double and back loses nothing.
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getString("nick"), "跑者 \"one\"\n");
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty string is a stored value, not a missing one, so the default must not appear.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString(hostileKey), "plain value");
    EXPECT_EQ(store.getString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_FALSE(store.hasKey("nul"));

    // Missing keys and values of another type read as the default.
    EXPECT_EQ(store.getInt("missing", 5), 5);
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("level", "d"), "d");
    // Reading a missing key or the wrong type is normal use and logs no error.
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PrefStoreTest, OverwriteHasDeleteAndDeleteAll) {
    PrefStore store(file);
    store.setInt("k", 1);
    // Setting a key again replaces its type along with its value, so the int read below falls back
    // to -1.
    store.setString("k", "now text");
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "now text");
    store.setFloat("f", 1.5f);
    store.setInt("keep", 3);

    EXPECT_TRUE(store.hasKey("f"));
    EXPECT_TRUE(store.deleteKey("f"));
    EXPECT_FALSE(store.hasKey("f"));
    EXPECT_EQ(store.getFloat("f", 9.f), 9.f);
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.deleteKey("never there"));
    store.save();
    {
        // The first store is still open, so two stores share the file here and the second must see
        // the first one's deletion.
        PrefStore reopened(file);
        EXPECT_FALSE(reopened.hasKey("f"));
        EXPECT_EQ(reopened.getInt("keep"), 3);
        EXPECT_TRUE(reopened.deleteAll());
    }
    PrefStore cleared(file);
    EXPECT_FALSE(cleared.hasKey("keep"));
    EXPECT_FALSE(cleared.hasKey("k"));
}

// A writer killed with SIGKILL in the middle of its loop: every value it reported as written
// is back, and the store opens cleanly.
class KilledWriterTest : public PrefStoreTest, public ::testing::WithParamInterface<PrefStore::Durability> {};

TEST_P(KilledWriterTest, EveryCommittedValueSurvives) {
    // The writer has no end of its own. It acknowledges index i only after both writes for i
    // returned true, so an acknowledged index must be found again with both its keys.
    test::KilledChild child([&](const test::KilledChild::Ack& ack) {
        PrefStore store(file, GetParam());
        for (int i = 0;; ++i) {
            // _exit leaves at once without running destructors or exit handlers. The code 3 then
            // shows up in the check on Kill(), which expects -1 for a writer that was still
            // running.
            if (!store.setInt("k" + std::to_string(i), i) || !store.setString("s" + std::to_string(i), std::to_string(i * 3)))
                ::_exit(3);
            ack(i);
        }
    });
    ASSERT_TRUE(child.started());
    // 301 acknowledgements cover the indices 0 to 300, hence the lower bound on last.
    child.WaitAcks(301);
    const int exit = child.Kill();
    ASSERT_EQ(exit, -1) << "the writer stopped by itself with " << exit;
    // Indices sent before the kill landed are committed too.
    const int last = int(child.DrainAcks().value_or(-1));
    ASSERT_GE(last, 300);

    PrefStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.movedAside());
    int missing = 0;
    for (int i = 0; i <= last; ++i) {
        // Each wrong or absent value adds 1, so a lost index can count twice. Index 5 must give 5
        // and "15"; the default -1 can never match, since i starts at 0.
        missing += store.getInt("k" + std::to_string(i), -1) != i;
        missing += store.getString("s" + std::to_string(i)) != std::to_string(i * 3);
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " committed indices";
    EXPECT_TRUE(store.setInt("after", 1));
    // The message is evaluated only when the check fails, so errors()[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(BothDurabilities, KilledWriterTest,
                         ::testing::Values(PrefStore::Durability::Normal, PrefStore::Durability::Full));

TEST_F(PrefStoreTest, UnreadableStoreIsMovedAsideAndAFreshOneStarts) {
    // A fixed seed gives the same garbage on each run.
    std::mt19937 rng(7);
    std::string garbage(8192, '\0');
    for (auto& c : garbage) c = static_cast<char>(rng());
    std::string truncated;
    {
        // The inner scope closes the store before its file is read. The values alone hold 2000 *
        // 40 = 80000 characters, so cutting the file in half takes real content away.
        PrefStore full(dir / "full.sqlite3");
        for (int i = 0; i < 2000; ++i) full.setString("key" + std::to_string(i), std::string(40, 'x'));
    }
    truncated = readAll(dir / "full.sqlite3");
    ASSERT_GT(truncated.size(), 20000u);
    truncated.resize(truncated.size() / 2);
    fs::remove(dir / "full.sqlite3");

    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", garbage},
        {"text", "these are not the preferences you are looking for\n"},
        {"truncated store", truncated},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        for (auto& old : asideFiles()) fs::remove(old);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // += on a temporary path appends to the file name without a separator and leaves file
        // itself unchanged. SQLite looks for its write-ahead log under this name, so a stale one
        // left behind would sit beside the fresh database.
        std::ofstream(fs::path(file) += "-wal", std::ios::binary | std::ios::trunc) << "stale journal";
        // Drops the errors of the previous case, so that exactly one can be expected for this one.
        log.clear();

        {
            PrefStore store(file);
            // Must stop the test on failure, since the lines below dereference the optional.
            ASSERT_TRUE(store.movedAside());
            EXPECT_TRUE(store.persistent());
            // The old file is kept, byte for byte, under its new name; its journal went with it.
            EXPECT_EQ(readAll(*store.movedAside()), bytes);
            EXPECT_EQ(readAll(fs::path(*store.movedAside()) += "-wal"), "stale journal");
            const auto errors = log.errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(store.movedAside()->string()), std::string::npos) << errors[0];
            // The truncated store once held key1; nothing is carried over from the old file.
            EXPECT_FALSE(store.hasKey("key1"));
            EXPECT_TRUE(store.setInt("fresh", 11));
        }
        PrefStore reopened(file);
        EXPECT_FALSE(reopened.movedAside());
        EXPECT_EQ(reopened.getInt("fresh"), 11);
        // Still the one error from the move: opening the fresh store again adds none.
        EXPECT_EQ(log.errors().size(), 1u);
    }
}

TEST_F(PrefStoreTest, StoreThatCannotBeCreatedKeepsValuesInMemory) {
    // A plain file where a directory is needed blocks the path even for root, which missing
    // permissions would not.
    std::ofstream(dir / "not-a-dir") << "x";
    PrefStore store(dir / "not-a-dir" / "prefs.sqlite3");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.errors().size(), 1u);
    // Writes succeed although nothing reaches the disk; persistent() is what tells the two
    // situations apart.
    EXPECT_TRUE(store.setInt("k", 4));
    EXPECT_EQ(store.getInt("k"), 4);
}

TEST_F(PrefStoreTest, SharedStoreReopensInPlace) {
    PrefStore& first = PrefStore::openShared(dir / "a.sqlite3");
    first.setInt("which", 1);
    PrefStore& second = PrefStore::openShared(dir / "b.sqlite3");
    // Both references name one object. Opening another path points it at that file, so a reference
    // taken earlier reads the new store too.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&PrefStore::instance(), &first);
    EXPECT_FALSE(second.hasKey("which"));
    PrefStore::openShared(dir / "a.sqlite3");
    EXPECT_EQ(PrefStore::instance().getInt("which"), 1);
    PrefStore::openShared(dir / "b.sqlite3");
}

} // namespace
