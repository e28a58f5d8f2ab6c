/*
 * Keeps a HUD element on a scene object: Init stores the reference and conversion and places the
 * element once, then update places it again each frame.
 */
#include "game/battle/BattleInfoUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void BattleInfoUI::Init(vr::Transform* refer, WorldToUIPos worldToUIPosFunc, vr::Vector3 offset) {
    m_Offset = offset;
    m_Reference = refer;
    m_WorldToUIPosFunc = std::move(worldToUIPosFunc);
    // Through the conversion: a raw scene position means nothing on the HUD.
    SetPosition(ReferenceUIPos(refer, vr::Vector3(0.f), transform().position()));
}

void BattleInfoUI::SetPosition(vr::Vector3 uiWorldPos) { transform().setPosition(uiWorldPos); }

vr::Vector3 BattleInfoUI::ReferenceUIPos(vr::Transform* refer, vr::Vector3 offset, vr::Vector3 fallback) const {
    if (!refer || !m_WorldToUIPosFunc) return fallback;
    return m_WorldToUIPosFunc(refer->position(), offset);
}

void BattleInfoUI::update() {
    vr::Transform* refer = m_Reference.get();
    // Once the reference is gone, the element stays where it last stood.
    if (!m_WorldToUIPosFunc || !refer) return;
    // transformPoint has already applied m_Offset, with the object's rotation and scale, so a zero
    // offset is passed to avoid adding it twice.
    SetPosition(m_WorldToUIPosFunc(refer->transformPoint(m_Offset), vr::Vector3(0.f)));
}
