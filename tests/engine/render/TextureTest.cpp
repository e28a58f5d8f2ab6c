/*
 * Exercises the CPU side of Texture: buffers of four bytes per pixel, block updates, PNG files and
 * encoded data. Bad input yields an empty pointer and a logged error, which the tests count
 * through LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

TEST(Texture, FromPixelsChecksTheSize) {
    test::LogCapture log;
    // 2 x 2 pixels need 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_FALSE(Texture::fromPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_EQ(log.errors().size(), 1u);
    auto t = Texture::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixel(1, 0).b, 1.f);
    EXPECT_EQ(t->getPixel(5, 5), (Color{0, 0, 0, 0})); // outside reads as clear
}

TEST(Texture, UpdateWritesABlockClippedToTheImageAndBumpsTheVersion) {
    Texture t(4, 4);
    const uint64_t before = t.version();
    std::vector<uint8_t> block(3 * 3 * 4, 255);
    // The block would cover columns and rows 2 to 4, but the image ends at 3.
    t.update(2, 2, 3, 3, block.data()); // only 2x2 of it lands
    EXPECT_GT(t.version(), before);
    EXPECT_EQ(t.getPixel(3, 3), (Color{1, 1, 1, 1}));
    EXPECT_EQ(t.getPixel(1, 1), (Color{0, 0, 0, 0}));
    t.update(10, 10, 3, 3, block.data()); // nowhere: no crash
}

TEST(Texture, PngRoundTripKeepsPixelsAndTheBottomUpRowOrder) {
    const auto file = std::filesystem::temp_directory_path() / "vr_texture_test" / "round.png";
    Texture t(3, 2, Color::fromHex(0x8FD694));
    // One odd pixel in a corner makes the comparison of all pixels below fail if just one of
    // saving and loading flips the rows.
    t.setPixel(0, 0, Color::fromHex(0xFF8A5B)); // bottom-left
    ASSERT_TRUE(t.savePng(file));
    auto back = Texture::loadFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
    std::filesystem::remove_all(file.parent_path());
}

TEST(Texture, UnreadableDataGivesNothingAndOneError) {
    test::LogCapture log;
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Texture::fromEncoded(junk, sizeof junk, "junk.png"));
    EXPECT_FALSE(Texture::loadFile("/nonexistent/none.png"));
    // An ASSERT, since the next line indexes the list.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("junk.png"), std::string::npos);
}

} // namespace
