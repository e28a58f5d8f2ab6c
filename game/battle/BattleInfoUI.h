#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/nav/AlphaShowHideUI.h"

namespace vr {
class Transform;
}

// A HUD element that follows a scene object: every frame it is placed where the conversion
// puts the object's point at m_Offset (in the object's own space).
class BattleInfoUI : public AlphaShowHideUI {
    VR_ABSTRACT_COMPONENT(BattleInfoUI, AlphaShowHideUI)
public:
    // A scene position and an offset to a position on the HUD.
    using WorldToUIPos = std::function<vr::Vector3(vr::Vector3 worldPos, vr::Vector3 offset)>;

    BattleInfoUI() = default;
    // A copy follows nothing until it is given a reference.
    BattleInfoUI(const BattleInfoUI& other) : AlphaShowHideUI(other), m_Offset(other.m_Offset) {}

    virtual void Init(vr::Transform* refer, WorldToUIPos worldToUIPosFunc, vr::Vector3 offset);
    // Places the element at a HUD world position.
    void SetPosition(vr::Vector3 uiWorldPos);

    vr::Transform* reference() const { return m_Reference.get(); }

protected:
    void update() override;
    // The reference's position through the conversion; `fallback` when either is missing.
    vr::Vector3 ReferenceUIPos(vr::Transform* refer, vr::Vector3 offset, vr::Vector3 fallback) const;

    vr::Vector3 m_Offset{0.f};
    vr::Handle<vr::Transform> m_Reference;
    WorldToUIPos m_WorldToUIPosFunc;
};
