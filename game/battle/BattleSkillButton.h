#pragma once
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/SkillButtonEnum.h"

namespace vr {
class Image;
class SceneObject;
class Text;
} // namespace vr

// A skill button with a charge count: a new charge pops the number with an effect and a
// sound; a click goes through only when the predicate allows it.
class BattleSkillButton : public vr::Component {
    VR_COMPONENT(BattleSkillButton, vr::Component)
public:
    static constexpr float bigTime = 0.2f;
    static constexpr float smallTime = 0.4f;
    static constexpr float bigScale = 1.3f;
    static constexpr float disabledAlpha = 0.2f;
    static constexpr const char* addSound = "sound_add_skill";

    BattleSkillButton() = default;
    BattleSkillButton(const BattleSkillButton& other);
    static void Describe(vr::TypeBuilder<BattleSkillButton>& t);

    vr::Handle<vr::Text> skillNumText;
    vr::Handle<vr::Image> image;
    vr::Handle<vr::SceneObject> addEffect;
    vr::AnimationCurve bigCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve smallCurve = vr::AnimationCurve::easeInOut();
    vr::Color activeColor{0.239f, 0.863f, 0.518f, 1};

    void Init(int skillNum, std::function<void()> onClick, std::function<bool()> predicate);
    int skillNum() const { return m_SkillNum; }
    void skillNum(int value);
    void SetButtonCanClick(bool canClick);
    void SetSkillButtonState(SkillButtonEnum state);
    void OnClick();

private:
    vr::Routine Pop();
    void ShowNum();

    int m_SkillNum = 0;
    std::function<void()> m_OnClick;
    std::function<bool()> m_Predicate;
};
