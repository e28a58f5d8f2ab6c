#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace vr {

// Backend-side resource (a GL texture, buffer, ...). Released with its owner.
struct GpuResource {
    virtual ~GpuResource() = default;
};

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image kept on the CPU and uploaded by the backend when its version changes.
// Loaded from PNG through the asset database (Sprite/..., UI/...), or made from pixels (glyph
// atlases, gradients). Rows run bottom-up as in GL: pixel (0, 0) is the bottom-left corner.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = {0, 0, 0, 0});
    ~Texture() override;

    // Nothing (and one error) when the size does not match the pixel count.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
    // Decodes a PNG (or any format stb_image reads); nothing plus one error naming the file.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> fromEncoded(const uint8_t* data, size_t size, const std::string& source);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Replaces the whole image (new size allowed).
    bool setPixels(int width, int height, std::vector<uint8_t> rgba);
    // Writes a w*h block of RGBA8 at (x, y); clipped to the image.
    void update(int x, int y, int w, int h, const uint8_t* rgba);
    // Writes the image as PNG (top row first, as files expect); false plus one error.
    bool savePng(const std::filesystem::path& file) const;
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;

    // Bumped by every change; the backend re-uploads when it differs from what it holds.
    uint64_t version() const { return version_; }
    virtual bool isRenderTarget() const { return false; }

    // Owned by the backend that uploaded it.
    mutable std::unique_ptr<GpuResource> gpu;
    mutable uint64_t gpuVersion = 0;

protected:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// A texture cameras draw into (model previews, mirrors). Its pixels live on the GPU; readBack
// copies them into pixels() for tests and captures.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool depth = true);
    bool isRenderTarget() const override { return true; }
    bool hasDepth() const { return depth_; }
    // Changes the size; the backend re-creates the target.
    void resize(int width, int height);
    // When set, pixels() receives the target once every camera of the frame drew into it.
    bool readBackRequested = false;

private:
    friend class GlBackend;
    bool depth_ = true;
};

} // namespace vr
