/*
 * Steps through the cells of a texture sheet by writing scale and offset into one material vector.
 * Each update adds to a timer, and when a frame's time has passed curIndex wraps the next index
 * and SetIndex writes its cell. A subclass supplies the material, which is fetched on first use
 * and then kept. Playback turns on in start, whatever PlayAnim was before.
 */
#include "game/anim/TextureSheetAnim.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"

// The material and the timer are left out, so a copy asks for its own material and starts timing
// from zero.
TextureSheetAnim::TextureSheetAnim(const TextureSheetAnim& other)
    : Component(other), AnimBeginIndex(other.AnimBeginIndex), AnimEndIndex(other.AnimEndIndex), fps(other.fps),
      PlayAnim(other.PlayAnim), m_Row(other.m_Row), m_Col(other.m_Col), m_CurIndex(other.m_CurIndex) {}

void TextureSheetAnim::Describe(vr::TypeBuilder<TextureSheetAnim>& t) {
    t.field("m_Row", &TextureSheetAnim::m_Row)
        .field("m_Col", &TextureSheetAnim::m_Col)
        .field("AnimBeginIndex", &TextureSheetAnim::AnimBeginIndex)
        .field("AnimEndIndex", &TextureSheetAnim::AnimEndIndex)
        .field("m_CurIndex", &TextureSheetAnim::m_CurIndex)
        .field("fps", &TextureSheetAnim::fps);
}

vr::Material* TextureSheetAnim::renderMat() {
    if (!m_RenderMat) m_RenderMat = GetRenderingMaterial();
    return m_RenderMat.get();
}

vr::Vector2 TextureSheetAnim::Tiling() const {
    return {m_Col == 0 ? 1.f : 1.f / m_Col, m_Row == 0 ? 1.f : 1.f / m_Row};
}

vr::Vector2 TextureSheetAnim::CellOffset(int index) const {
    // A count of 0 reads as one cell so the offset never divides by zero.
    const int cols = m_Col > 0 ? m_Col : 1, rows = m_Row > 0 ? m_Row : 1;
    const vr::Vector2 tiling = Tiling();
    // Rows count from the top but the offset grows upwards, hence the flip: with 2 rows and 4
    // columns, index 0 gives (0, 0.5) and index 5 gives (0.25, 0).
    return {tiling.x * static_cast<float>(index % cols), tiling.y * static_cast<float>(rows - 1 - index / cols)};
}

void TextureSheetAnim::ApplyTiling() {
    if (vr::Material* m = renderMat()) {
        const vr::Vector4 st = m->getVector("_MainTex_ST");
        const vr::Vector2 tiling = Tiling();
        // Only the scale changes; the offset in z and w is written back as it was.
        m->setVector("_MainTex_ST", {tiling.x, tiling.y, st.z, st.w});
    }
}

void TextureSheetAnim::row(int value) {
    m_Row = value;
    ApplyTiling();
}

void TextureSheetAnim::col(int value) {
    m_Col = value;
    ApplyTiling();
}

void TextureSheetAnim::SetIndex(int index) {
    if (vr::Material* m = renderMat()) {
        const vr::Vector2 tiling = Tiling(), offset = CellOffset(index);
        m->setVector("_MainTex_ST", {tiling.x, tiling.y, offset.x, offset.y});
    }
}

void TextureSheetAnim::curIndex(int value) {
    const int span = AnimEndIndex - AnimBeginIndex;
    // The second modulo brings negative remainders into range: for cells 2 to 6, a value of 6
    // wraps to 2 and 1 wraps to 5.
    if (span > 0) value = AnimBeginIndex + ((value - AnimBeginIndex) % span + span) % span;
    m_CurIndex = value;
    SetIndex(value);
}

void TextureSheetAnim::start() {
    ApplyTiling();
    StartAnim();
}

void TextureSheetAnim::update() {
    if (!PlayAnim) return;
    timer += vr::Time::deltaTime();
    // A rate of zero or less holds each cell for 10000 seconds instead of dividing by zero.
    const float frameTime = fps > 0 ? 1.f / fps : 10000.f;
    if (timer > frameTime) {
        // Time left over is dropped, so a slow frame moves on by one cell at most.
        timer = 0;
        curIndex(m_CurIndex + 1);
    }
}
