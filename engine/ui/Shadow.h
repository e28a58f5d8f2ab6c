#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/UiDraw.h"

namespace vr {

// Draws the graphic on its object once more, offset and in the effect colour, behind it.
class Shadow : public Component {
    VR_COMPONENT(Shadow, Component)
public:
    static void Describe(TypeBuilder<Shadow>& t);

    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vector2 d);
    // The copy takes the graphic's alpha times the effect's.
    bool useGraphicAlpha = true;

    // Adds the effect's copies in front of `mesh` (so they draw first).
    virtual void modifyMesh(std::vector<UiVertex>& mesh) const;

protected:
    void onEnable() override { markGraphic(); }
    void onDisable() override { markGraphic(); }
    void markGraphic() const;
    void appendCopy(std::vector<UiVertex>& out, const std::vector<UiVertex>& source, Vector2 offset) const;

    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1.f, -1.f};
};

// Four shadows around the graphic: a text outline.
class Outline : public Shadow {
    VR_COMPONENT(Outline, Shadow)
public:
    void modifyMesh(std::vector<UiVertex>& mesh) const override;
};

} // namespace vr
