/*
 * Builds the triangles of a sprite or plain colour rect in one of four ways. Setters mark the mesh
 * dirty, and the next mesh() call reaches populateMesh(), which rejects empty rects and picks the
 * builder. sliced() and tiled() read the sprite and its texture unchecked, so they depend on that
 * choice, while simple(), filled() and radial() also work without a sprite and then use the full 0
 * to 1 UV range.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace vr {
namespace {
// At six vertices a quad, a tiled image stays within 24576 vertices before effects.
constexpr int kMaxTiles = 4096;

// Each axis has its own t, as a tile may be cut on one axis and whole on the other.
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return a + (b - a) * t; }
} // namespace

void Image::Describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite_)
        .field("imageType", &Image::type_) // "type" names the component in templates
        .field("fillMethod", &Image::fillMethod_)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillClockwise", &Image::fillClockwise_)
        .field("preserveAspect", &Image::preserveAspect_)
        .field("fillCenter", &Image::fillCenter_);
}

void Image::setSprite(std::shared_ptr<Sprite> s) {
    // Compares pointers, so after editing a sprite in place the caller has to use
    // setVerticesDirty().
    if (s == sprite_) return;
    sprite_ = std::move(s);
    setVerticesDirty();
}
void Image::setImageType(Type t) {
    type_ = t;
    setVerticesDirty();
}
void Image::setFillAmount(float f) {
    // NaN would pass through clamp unchanged and never compare equal to the stored value. Both NaN
    // and infinity become 0, so the image is empty.
    f = std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.f;
    if (f == fillAmount_) return;
    fillAmount_ = f;
    setVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    setVerticesDirty();
}
void Image::setFillOrigin(int o) {
    fillOrigin_ = o;
    setVerticesDirty();
}
void Image::setFillClockwise(bool c) {
    fillClockwise_ = c;
    setVerticesDirty();
}
void Image::setPreserveAspect(bool p) {
    preserveAspect_ = p;
    setVerticesDirty();
}
void Image::setFillCenter(bool f) {
    fillCenter_ = f;
    setVerticesDirty();
}

void Image::setNativeSize() {
    if (!sprite_) return;
    // No dirty flag is needed, since mesh() notices that the rect differs from the one it built
    // for.
    RectTransform* rt = rectTransform();
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->nativeSize().x);
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->nativeSize().y);
}

std::shared_ptr<Texture> Image::mainTexture() const {
    if (sprite_ && sprite_->texture) return sprite_->texture;
    return material() ? material()->mainTexture() : nullptr;
}

void Image::populateMesh(std::vector<UiVertex>& out, const UiRect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    const bool hasSprite = sprite_ && sprite_->texture;
    // Without a textured sprite there are no borders or tile size to use, so Sliced and Tiled fall
    // back to Simple; Filled still works on a plain colour.
    switch (hasSprite ? type_ : (type_ == Type::Filled ? Type::Filled : Type::Simple)) {
    case Type::Simple: simple(out, r); break;
    case Type::Sliced: sliced(out, r); break;
    case Type::Tiled: tiled(out, r); break;
    case Type::Filled: filled(out, r); break;
    }
}

void Image::simple(std::vector<UiVertex>& out, UiRect r) const {
    const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.f), uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.f);
    if (preserveAspect_ && sprite_ && sprite_->rect.height > 0 && sprite_->rect.width > 0) {
        const float aspect = sprite_->rect.width / sprite_->rect.height;
        const Vector2 c = r.center();
        // Fits the sprite inside the rect by shrinking the side that is too long: a square sprite
        // in a 200 x 100 rect becomes 100 x 100, moved in by 50 on the left.
        if (r.width / r.height > aspect) r.width = r.height * aspect;
        else r.height = r.width / aspect;
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    addQuad(out, {r.x, r.y}, {r.xMax(), r.yMax()}, uv0, uv1, vertexColor());
}

void Image::sliced(std::vector<UiVertex>& out, const UiRect& r) const {
    Vector4 b = sprite_->borderUnits();
    // Borders wider than the rect shrink in proportion, as the corners must stay whole.
    const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.f;
    b = {b.x * sx, b.y * sy, b.z * sx, b.w * sy};
    const Vector2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
    const float tw = float(sprite_->texture->width()), th = float(sprite_->texture->height());
    // Four cut lines per axis bound the nine cells. Positions use the border in local units,
    // shrunk if need be, while the UVs below use the unshrunk border in texture pixels, so a
    // squeezed corner still shows its whole picture.
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const Vector4 bp = sprite_->border;
    const float us[4] = {uv0.x, uv0.x + bp.x / tw, uv1.x - bp.z / tw, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + bp.y / th, uv1.y - bp.w / th, uv1.y};
    const Color c = vertexColor();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Drops cells with no area, such as a side without a border or the middle when the
            // borders take up the whole rect.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            addQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::tiled(std::vector<UiVertex>& out, const UiRect& r) const {
    Vector2 tile = sprite_->nativeSize();
    if (tile.x <= 0 || tile.y <= 0) return simple(out, r);
    // Never more than kMaxTiles quads: a tiny sprite over a huge rect grows its tiles by the
    // least f with (a / f + 1) * (b / f + 1) <= kMaxTiles, which bounds the rounded-up count
    // of a long thin rect too.
    const float a = r.width / tile.x, b = r.height / tile.y;
    // For 128 x 128 tiles f is about 2.03, leaving about 63 a side, and (63 + 1) * (63 + 1) is
    // exactly the limit.
    if (std::ceil(a) * std::ceil(b) > kMaxTiles) {
        constexpr float k = kMaxTiles - 1;
        tile *= (a + b + std::sqrt((a + b) * (a + b) + 4.f * k * a * b)) / (2.f * k);
    }
    const Vector2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
    const Color c = vertexColor();
    // The small margin stops rounding in the repeated additions from adding a sliver tile at the
    // far edge.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += tile.y)
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tile.x) {
            const Vector2 a(x, y), b(std::min(x + tile.x, r.xMax()), std::min(y + tile.y, r.yMax()));
            // The last tile is cut rather than squeezed: over 250 units a tile of 100 leaves 50,
            // which samples half of the UV range.
            addQuad(out, a, b, uv0, lerp2(uv0, uv1, (b - a) / tile), c);
        }
}

void Image::filled(std::vector<UiVertex>& out, const UiRect& r) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) return radial(out, r);
    const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.f), uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.f);
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    Vector2 a(r.x, r.y), b(r.xMax(), r.yMax());
    Vector2 ua = uv0, ub = uv1;
    // Position and UV are cut by the same fraction, so the picture is uncovered and not stretched.
    // At 0.25 a 200 wide rect shows 50 units, taken from the far edge for origin 1 and from the
    // near edge for any other value.
    const float len = (b[axis] - a[axis]) * fillAmount_, ulen = (ub[axis] - ua[axis]) * fillAmount_;
    if (fillOrigin_ == 1) {
        a[axis] = b[axis] - len;
        ua[axis] = ub[axis] - ulen;
    } else {
        b[axis] = a[axis] + len;
        ub[axis] = ua[axis] + ulen;
    }
    addQuad(out, a, b, ua, ub, vertexColor());
}

void Image::radial(std::vector<UiVertex>& out, const UiRect& r) const {
    const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.f), uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.f);
    const Vector2 c = r.center(), half(r.width * 0.5f, r.height * 0.5f);
    // Degrees counter-clockwise from the right, indexed by fillOrigin_; the clamp keeps a stored
    // value out of range from reading past the table.
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f}; // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin_, 0, 3)] * math::kDeg2Rad;
    const float sweep = fillAmount_ * 2.f * math::kPi * (fillClockwise_ ? -1.f : 1.f);
    // The boundary is straight between corners, so the ends plus the corners crossed suffice.
    std::vector<float> angles{0.f, sweep};
    for (Vector2 k : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
        float a = std::atan2(k.y * half.y, k.x * half.x) - start;
        // A corner's angle is known only up to whole turns, so each is tried and the one inside
        // the sweep is kept. Half a square clockwise from the bottom sweeps -180 degrees and
        // crosses corners at -45 and -135, which makes three triangles.
        for (int turn = -2; turn <= 2; ++turn) {
            const float t = a + turn * 2.f * math::kPi;
            if (t * sweep > 0 && std::abs(t) < std::abs(sweep)) angles.push_back(t);
        }
    }
    // Sorting by magnitude gives the order of travel for both directions, as clockwise angles are
    // negative.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return std::abs(x) < std::abs(y); });
    auto edge = [&](float rel) {
        const float a = start + rel;
        const Vector2 d(std::cos(a), std::sin(a));
        // The ray leaves the rect at the nearer of its two side crossings. A ray parallel to a
        // side gets a huge distance in place of a division by zero, so the other axis decides.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    const Color col = vertexColor();
    auto vertex = [&](Vector2 p) {
        const Vector2 t((p.x - r.x) / r.width, (p.y - r.y) / r.height);
        return UiVertex{{p.x, p.y, 0.f}, lerp2(uv0, uv1, t), col};
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {vertex(c), vertex(edge(angles[i])), vertex(edge(angles[i + 1]))});
}

VR_REGISTER_COMPONENT(Image);

} // namespace vr
