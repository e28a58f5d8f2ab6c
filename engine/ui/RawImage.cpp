/*
 * Draws a texture as one quad filling the rect, with the UV window baked into its vertices.
 */
#include "engine/ui/RawImage.h"

namespace vr {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture_).field("uvRect", &RawImage::uvRect_);
}

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    setVerticesDirty();
}

void RawImage::setUvRect(Vector4 r) {
    uvRect_ = r;
    setVerticesDirty();
}

void RawImage::populateMesh(std::vector<UiVertex>& out, const UiRect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    // A window of (0.25, 0, 0.5, 1) gives UVs from (0.25, 0) to (0.75, 1), the middle half.
    addQuad(out, {r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect_.x, uvRect_.y},
            {uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w}, vertexColor());
}

VR_REGISTER_COMPONENT(RawImage);

} // namespace vr
