/*
 * Renders the recipe tables afresh and compares the result with the sound files kept in the asset
 * tree, in both directions. One test goes from recipe to file and compares bytes, the other walks
 * the tree and looks up a recipe for each wav. Both depend on a recipe path plus ".wav" naming the
 * file relative to the assets root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "tests/tools/soundgen/SoundAssets.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Wav.h"

namespace {

using namespace soundtest;

// Rendering every recipe again gives the committed bytes, so a stale or hand-edited file fails.
TEST(GeneratedFiles, CommittedFilesAreWhatTheGeneratorMakesNow) {
    // The process id keeps test processes running at the same time out of each other's output.
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-soundgen-" + std::to_string(::getpid()));
    for (const auto* table : {&soundgen::effectRecipes(), &soundgen::musicRecipes()})
        for (const auto& r : *table) {
            const auto fresh = dir / (std::string(r.path) + ".wav");
            ASSERT_TRUE(soundgen::writeWav(fresh, r.make())) << r.path;
            const auto made = readBytes(fresh), kept = readBytes(fileOf(r.path));
            // The four-iterator form stops at the end of the shorter file, so differing lengths
            // are fine: if one file is a prefix of the other, the reported offset is the shorter
            // length.
            const auto diff = std::mismatch(made.begin(), made.end(), kept.begin(), kept.end());
            EXPECT_TRUE(made == kept) << r.path << ": " << kept.size() << " bytes committed, " << made.size()
                                      << " generated, first difference at byte " << (diff.first - made.begin())
                                      << "; rebuild the sounds target and commit its output";
        }
    std::filesystem::remove_all(dir);
}

// A sound whose recipe was renamed or dropped must not linger in the resource tree.
TEST(GeneratedFiles, EveryCommittedWavHasARecipe) {
    std::set<std::string> made;
    for (const auto& paths : {effectPaths(), musicPaths()})
        for (const auto& p : paths)
            made.insert(p + ".wav");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsRoot())) {
        if (entry.path().extension() != ".wav") continue;
        // Recipe paths use forward slashes and are relative to the root, so the file path is
        // brought to that same form before the lookup.
        EXPECT_TRUE(made.count(entry.path().lexically_relative(assetsRoot()).generic_string()))
            << entry.path() << " is made by no recipe";
    }
}

} // namespace
