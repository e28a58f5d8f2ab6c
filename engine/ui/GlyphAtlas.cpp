#include "engine/ui/GlyphAtlas.h"

#include <vector>

#include "engine/render/Texture.h"

namespace vr {
namespace {
constexpr int kPad = 1;
} // namespace

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(kWidth, kInitialHeight, Color{1, 1, 1, 0})) {
    stats_.height = height_;
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry* GlyphAtlas::find(int pixelSize, char32_t cp) {
    auto it = entries_.find(key(pixelSize, cp));
    if (it == entries_.end()) {
        ++stats_.misses;
        return nullptr;
    }
    ++stats_.hits;
    return &it->second;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > kWidth) return false;
    if (shelfX_ + w + kPad > kWidth) { // next shelf
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = kPad;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > height_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::grow() {
    if (height_ < kMaxSize) {
        // Rows are bottom-up, so the old image stays where it was at the bottom.
        const int newHeight = height_ * 2;
        std::vector<uint8_t> px(size_t(kWidth) * newHeight * 4, 255);
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
        std::copy(texture_->pixels().begin(), texture_->pixels().end(), px.begin());
        texture_->setPixels(kWidth, newHeight, std::move(px));
        height_ = newHeight;
        refreshUvs();
        return;
    }
    // Full at the largest size: start over; texts see the new generation and rebuild.
    entries_.clear();
    std::vector<uint8_t> px(size_t(kWidth) * height_ * 4, 255);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    texture_->setPixels(kWidth, height_, std::move(px));
    shelfX_ = shelfY_ = kPad;
    shelfHeight_ = 0;
    stats_.glyphs = 0;
    ++stats_.resets;
    ++generation_;
}

void GlyphAtlas::refreshUvs() {
    // UVs are fractions of the height, which just changed.
    for (auto& [k, e] : entries_) {
        e.uvMin.y *= 0.5f;
        e.uvMax.y *= 0.5f;
    }
    ++generation_;
    stats_.height = height_;
}

const GlyphAtlas::Entry& GlyphAtlas::add(int pixelSize, char32_t cp, int w, int h, const uint8_t* coverage, int ox,
                                         int oy) {
    int x = 0, y = 0;
    // Growing (or, at the largest size, starting over) makes room for any glyph that fits a row.
    for (int attempt = 0; !place(w, h, x, y); ++attempt) {
        if (attempt == 8) {
            static const Entry kNone{};
            return kNone;
        }
        grow();
    }
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            uint8_t* p = &rgba[(size_t(row) * w + col) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[size_t(h - 1 - row) * w + col]; // flip: atlas rows run bottom-up
        }
    if (w > 0 && h > 0) texture_->update(x, y, w, h, rgba.data());
    Entry e;
    e.width = w;
    e.height = h;
    e.offsetX = ox;
    e.offsetY = oy;
    e.uvMin = {float(x) / kWidth, float(y) / height_};
    e.uvMax = {float(x + w) / kWidth, float(y + h) / height_};
    ++stats_.glyphs;
    return entries_[key(pixelSize, cp)] = e;
}

} // namespace vr
