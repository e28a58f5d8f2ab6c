/*
 * Keeps the masks symmetric: ignoring layers 2 and 5 clears bit 5 of masks_[2] and bit 2 of
 * masks_[5].
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace vr {

bool LayerCollisionMatrix::ignore(int a, int b, bool ignored) {
    if (!valid(a) || !valid(b)) return false;
    if (ignored) {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
    return true;
}

} // namespace vr
