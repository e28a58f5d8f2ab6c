/*
 * Declares the indexed fader: Init or Add fills two parallel lists, and Show and Hide then take an
 * index into them.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "game/anim/UIElementsAlpha.h"

class ZUIAnimTools;

// Fades UI elements in to the alphas they had when added, and out to nothing.
class UIElementAlpha : public vr::Component {
    VR_COMPONENT(UIElementAlpha, vr::Component)
public:
    using IndexCallback = std::function<void(int)>;
    static void Describe(vr::TypeBuilder<UIElementAlpha>& t);

    // Entry i drives m_UIElements[i], so both lists must keep the same length and order.
    std::vector<vr::Handle<ZUIAnimTools>> uiAnimList;
    vr::AnimationCurve m_AnimationCurve = vr::AnimationCurve::easeInOut();
    bool HideOnHideAnimEnd = true;
    // Init overwrites both times; these defaults hold when elements come through Add alone.
    float m_ShowAnimTime = 0.2f;
    float m_HideAnimTime = 0.2f;
    std::vector<UIElementsAlpha> m_UIElements;
    IndexCallback m_OnShowAnimEnd, m_OnHideAniEnd;

    void Init(vr::Transform* trans, float showAnimTime, float hideAnimTime, IndexCallback onShowAnimEnd = {},
              IndexCallback onHideAniEnd = {});
    void Init(const std::vector<vr::Transform*>& list, float showAnimTime, float hideAnimTime,
              IndexCallback onShowAnimEnd = {}, IndexCallback onHideAniEnd = {});
    void Add(vr::Transform* trans);
    void Show(int index);
    void Hide(int index);

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_UIElements.size()); }
    // False for an index out of range as well as for a fade that a newer one has replaced.
    bool Current(int index, unsigned fade) const { return InRange(index) && m_UIElements[index].fade == fade; }
};
