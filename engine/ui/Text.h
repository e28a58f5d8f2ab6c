#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace vr {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label. Glyphs are rasterised at the size they cover on screen (font size x canvas scale)
// and laid out in canvas units. Best fit picks the largest size in [min, max] whose text fits
// the rect. Outlines and shadows are Outline / Shadow components beside it.
class Text : public Graphic {
    VR_COMPONENT(Text, Graphic)
public:
    static void Describe(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The font the text draws with (the game's default face unless one was set).
    Font* font() const;
    void setFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setBestFit(bool on, int minSize = 10, int maxSize = 40);
    int resizeTextMinSize() const { return minSize_; }
    int resizeTextMaxSize() const { return maxSize_; }

    // Size of the whole text unwrapped (width) and wrapped in the current rect (height), in
    // canvas units at the font size.
    float preferredWidth();
    float preferredHeight();
    // The size drawn last (differs from fontSize with best fit).
    int cachedFontSize();
    // Lines as laid out for drawing (pixels of the rasterised size).
    const TextLayout& layout();

    std::shared_ptr<Texture> mainTexture() const override;
    const GlyphAtlas* glyphAtlas() const override;

protected:
    void populateMesh(std::vector<UiVertex>& out, const UiRect& rect) override;
    bool meshStale() const override;

private:
    float pixelScale() const;
    TextLayout::Settings settingsFor(int fontSize, float scale, float width) const;

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    mutable bool triedDefault_ = false;
    int fontSize_ = 14;
    float lineSpacing_ = 1.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    // What a layout was built from; any difference rebuilds it.
    struct Params {
        const Font* font = nullptr;
        int fontSize = 0;
        float lineSpacing = 0, scale = 0, width = -1, height = -1;
        TextAnchor alignment{};
        HorizontalWrapMode horizontal{};
        VerticalWrapMode vertical{};
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        uint64_t atlasGeneration = 0;
        bool operator==(const Params&) const = default;
    };
    struct Key {
        std::string text;
        Params params;
        bool operator==(const Key&) const = default;
    };
    Params paramsFor(const UiRect& rect) const;
    Key keyFor(const UiRect& rect) const;
    void ensureLayout(const UiRect& rect);
    int fitSize(const UiRect& rect, float scale);
    // False when the atlas changed under the glyphs written (they must be written again).
    bool emitGlyphs(std::vector<UiVertex>& out, const UiRect& rect);

    TextLayout layout_;
    Key layoutKey_;
    int drawnSize_ = 0;
    Key builtKey_;
    // Preferred sizes, measured on demand and kept while nothing changed.
    TextLayout measure_;
    Key widthKey_, heightKey_;
    float preferredWidth_ = 0, preferredHeight_ = 0;
};

} // namespace vr

VR_ENUM_NAMES(vr::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight");
VR_ENUM_NAMES(vr::HorizontalWrapMode, "Wrap", "Overflow");
VR_ENUM_NAMES(vr::VerticalWrapMode, "Truncate", "Overflow");
