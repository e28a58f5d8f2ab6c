#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace vr {
class Material;
}

// Plays the cells of a texture divided into rows x columns, numbered from the top-left row by
// row, by setting the material's main texture tiling and offset ("_MainTex_ST").
class TextureSheetAnim : public vr::Component {
    VR_ABSTRACT_COMPONENT(TextureSheetAnim, vr::Component)
public:
    TextureSheetAnim() = default;
    TextureSheetAnim(const TextureSheetAnim& other);
    static void Describe(vr::TypeBuilder<TextureSheetAnim>& t);

    int AnimBeginIndex = 0;
    int AnimEndIndex = 0; // never shown itself
    float fps = 10;
    bool PlayAnim = false;
    float timer = 0;

    int row() const { return m_Row; }
    void row(int value);
    int col() const { return m_Col; }
    void col(int value);
    int curIndex() const { return m_CurIndex; }
    // Wraps into [AnimBeginIndex, AnimEndIndex) when that range is not empty, then shows it.
    void curIndex(int value);
    void StartAnim() { PlayAnim = true; }
    void StopAnim() { PlayAnim = false; }
    // Shows a cell without moving curIndex.
    void SetIndex(int index);

    vr::Vector2 Tiling() const;
    vr::Vector2 CellOffset(int index) const;
    vr::Material* renderMat();

protected:
    virtual std::shared_ptr<vr::Material> GetRenderingMaterial() = 0;
    void start() override;
    void update() override;

private:
    void ApplyTiling();

    std::shared_ptr<vr::Material> m_RenderMat;
    int m_Row = 1;
    int m_Col = 1;
    int m_CurIndex = 0;
};
