/*
 * Places a UI element in two steps, world position first and anchored depth second.
 */
#include "game/util/Extensions.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void Extensions::SetUIPosition(vr::RectTransform* uiTrans, const vr::Vector3& worldPos) {
    if (!uiTrans) return;
    uiTrans->transform().setPosition(worldPos);
    // Read after the move, so x and y keep the new place and only z is replaced.
    vr::Vector3 anchored = uiTrans->anchoredPosition3D();
    anchored.z = 10.f;
    uiTrans->setAnchoredPosition3D(anchored);
}
