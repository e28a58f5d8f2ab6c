/*
 * Holds RGBA8 images in memory, four bytes per pixel with the bottom row first, and moves them to
 * and from image files. Files store the top row first, so rows are flipped once on decoding and
 * once on saving. Loading runs from loadFile through fromEncoded and fromPixels to setPixels,
 * which checks the size. Changes to an existing image raise version_, so a holder of an older
 * number can tell that its copy is stale.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

// Rounds to the nearest step, so 0.5 becomes 128; values outside 0..1 are clamped first.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Swaps rows from both ends towards the middle, in place. With height 5, rows 0 and 4 and rows 1
// and 3 trade places, and row 2 stays.
void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + ptrdiff_t(row * y), rgba.begin() + ptrdiff_t(row * (y + 1)),
                         rgba.begin() + ptrdiff_t(row * (height - 1 - y)));
}

// Registers during static initialisation. A failed load passes through the cast as null.
[[maybe_unused]] const bool registered = AssetDatabase::registerLoader(
    {typeid(Texture), {".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& file, const std::string&) {
         return std::static_pointer_cast<Asset>(Texture::loadFile(file));
     }});

} // namespace

// Negative sizes become 0 and give an empty image. The byte count is multiplied as size_t, so
// large images do not overflow int.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * size_t(height_) * 4) {
    const uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    if (!t->setPixels(width, height, std::move(rgba))) return nullptr;
    return t;
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Texture: cannot open \"" + file.string() + "\"");
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return fromEncoded(bytes.data(), bytes.size(), file.string());
}

std::shared_ptr<Texture> Texture::fromEncoded(const uint8_t* data, size_t size, const std::string& source) {
    int w = 0, h = 0, channels = 0;
    // stb takes the length as an int, hence the limit below 2^31. The final 4 asks for RGBA
    // whatever the file holds, which is why the copy below counts four bytes per pixel.
    stbi_uc* decoded = size > 0 && size < size_t(1) << 31
                           ? stbi_load_from_memory(data, int(size), &w, &h, &channels, 4)
                           : nullptr;
    if (!decoded) {
        Log::error("Texture: \"" + source + "\" is not a readable image (" +
                   (stbi_failure_reason() ? stbi_failure_reason() : "empty") + ")");
        return nullptr;
    }
    std::vector<uint8_t> rgba(decoded, decoded + size_t(w) * size_t(h) * 4);
    stbi_image_free(decoded);
    flipRows(rgba, w, h); // files store the top row first
    return fromPixels(w, h, std::move(rgba));
}

// The buffer must match exactly: 2x2 needs 16 bytes. On a mismatch the old image and its version
// stay as they were.
bool Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::error("Texture: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) + "x" +
                   std::to_string(height) + " RGBA image");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

// Copies a w by h block to (x, y), clipped to the texture. The source is tightly packed, w pixels
// per row, and clipping skips into it: with x = -2 and w = 8, copying starts at source column 2
// and writes at most 6 pixels from column 0.
void Texture::update(int x, int y, int w, int h, const uint8_t* rgba) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (!rgba || x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(&pixels_[(size_t(row) * size_t(width_) + size_t(x0)) * 4],
                    rgba + (size_t(row - y) * size_t(w) + size_t(x0 - x)) * 4, size_t(x1 - x0) * 4);
    ++version_;
}

bool Texture::savePng(const std::filesystem::path& file) const {
    if (width_ <= 0 || height_ <= 0) {
        Log::error("Texture: nothing to write to \"" + file.string() + "\"");
        return false;
    }
    // Flipped on a copy, as the method is const and the texture keeps its bottom-up order.
    std::vector<uint8_t> rows = pixels_;
    flipRows(rows, width_, height_);
    std::error_code ec;
    // An error here is not reported by itself; if the folder is really missing, the write below
    // fails and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, rows.data(), width_ * 4)) {
        Log::error("Texture: cannot write \"" + file.string() + "\"");
        return false;
    }
    return true;
}

// Outside the image the result is transparent black, not the nearest edge pixel.
Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Ignores positions outside the image. Each call that writes raises the version, so update() or
// setPixels() suits larger changes better.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    ++version_;
}

// At least 1x1, so the target has an area to draw into. Only the size is set here; the backend's
// readBack supplies pixels when asked.
RenderTexture::RenderTexture(int width, int height, bool depth) : depth_(depth) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RenderTexture::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Pixels read back at the old size would not fit the new width and height.
    pixels_.clear();
    ++version_;
}

} // namespace vr
