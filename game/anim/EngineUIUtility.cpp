/*
 * Makes a rect fill its parent by pinning anchors to the corners and zeroing both offsets; null is
 * ignored.
 */
#include "game/anim/EngineUIUtility.h"

#include "engine/ui/RectTransform.h"

void EngineUIUtility::SetUIStretchAll(vr::RectTransform* rt) {
    if (!rt) return;
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
}
