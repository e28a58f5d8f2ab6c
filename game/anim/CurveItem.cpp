/*
 * Registers a component that carries only data: four animation curves, each bound to a field name
 * through the type builder.
 */
#include "game/anim/CurveItem.h"

VR_REGISTER_COMPONENT(CurveItem);

void CurveItem::Describe(vr::TypeBuilder<CurveItem>& t) {
    t.field("curveToTransit", &CurveItem::curveToTransit);
    t.field("curveToTarget", &CurveItem::curveToTarget);
    t.field("curveScaleFadeIn", &CurveItem::curveScaleFadeIn);
    t.field("curveScaleFadeOut", &CurveItem::curveScaleFadeOut);
}
