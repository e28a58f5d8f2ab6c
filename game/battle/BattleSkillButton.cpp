/*
 * Keeps a skill's charge count, draws it and passes clicks on. Init sets the count and callbacks
 * without any effect, while the skillNum setter compares the new count with the old one and starts
 * the Pop routine on a rise. The look of the button and the permission to click are separate:
 * SetButtonCanClick and SetSkillButtonState only change visuals, and OnClick asks the predicate.
 */
#include "game/battle/BattleSkillButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/anim/ZTransformAnim.h"
#include "game/res/AudioController.h"

VR_REGISTER_COMPONENT(BattleSkillButton);

// The count and both callbacks are not copied, so a copy shows no charges and ignores clicks until
// its own Init.
BattleSkillButton::BattleSkillButton(const BattleSkillButton& other)
    : vr::Component(other),
      skillNumText(other.skillNumText),
      image(other.image),
      addEffect(other.addEffect),
      bigCurve(other.bigCurve),
      smallCurve(other.smallCurve),
      activeColor(other.activeColor) {}

void BattleSkillButton::Describe(vr::TypeBuilder<BattleSkillButton>& t) {
    t.field("skillNumText", &BattleSkillButton::skillNumText)
        .field("image", &BattleSkillButton::image)
        .field("addEffect", &BattleSkillButton::addEffect)
        .field("bigCurve", &BattleSkillButton::bigCurve)
        .field("smallCurve", &BattleSkillButton::smallCurve)
        .method("OnClick", &BattleSkillButton::OnClick);
}

void BattleSkillButton::Init(int skillNum, std::function<void()> onClick, std::function<bool()> predicate) {
    m_SkillNum = skillNum;
    m_OnClick = std::move(onClick);
    m_Predicate = std::move(predicate);
    ShowNum();
}

// Going from 2 to 3 pops; 3 to 3 or 3 to 2 only redraws, as does a rise on a button that is
// inactive in the hierarchy.
void BattleSkillButton::skillNum(int value) {
    const bool raised = value > m_SkillNum;
    m_SkillNum = value;
    ShowNum();
    if (!raised || !gameObject()->activeInHierarchy()) return;
    startRoutine(Pop());
    if (vr::SceneObject* fx = addEffect.get()) {
        // Switching it off first makes the effect activate again even if the previous charge left
        // it on.
        fx->setActive(false);
        fx->setActive(true);
    }
    if (AudioController* audio = AudioController::instance()) audio->PlayUISound(addSound, 1.f);
}

void BattleSkillButton::ShowNum() {
    vr::Text* text = skillNumText.get();
    if (!text) return;
    text->setText(std::to_string(m_SkillNum));
    text->setColor(m_SkillNum > 0 ? activeColor : vr::Color{1, 1, 1, 1});
}

// Grows the number to 1.3 in 0.2 s, then returns it to 1 in 0.4 s, 0.6 s in all.
vr::Routine BattleSkillButton::Pop() {
    vr::Text* text = skillNumText.get();
    if (!text) co_return;
    auto* anim = gameObject()->getComponent<ZTransformAnim>();
    if (!anim) anim = gameObject()->addComponent<ZTransformAnim>();
    anim->SetCurve(bigCurve);
    anim->ScaleTo(&text->transform(), vr::Vector3(bigScale), bigTime, {});
    co_await vr::seconds(bigTime);
    // The text may have been destroyed during the wait, so the handle is checked before the old
    // pointer is used again.
    if (!skillNumText) co_return;
    anim->SetCurve(smallCurve);
    anim->ScaleTo(&text->transform(), vr::Vector3(1.f), smallTime, {});
}

void BattleSkillButton::SetButtonCanClick(bool canClick) {
    vr::Image* img = image.get();
    if (!img) return;
    vr::Color c = img->color();
    c.a = canClick ? 1.f : disabledAlpha;
    img->setColor(c);
}

void BattleSkillButton::SetSkillButtonState(SkillButtonEnum state) {
    const bool ready = state == SkillButtonEnum::Ready;
    if (vr::SceneObject* fire = gameObject()->findChild("Fire")) fire->setActive(ready);
    if (vr::SceneObject* cd = gameObject()->findChild("CD_Color"))
        if (auto* fill = cd->getComponent<vr::Image>()) fill->setFillAmount(ready ? 0.f : 1.f);
}

void BattleSkillButton::OnClick() {
    // An empty predicate allows the click.
    if (m_Predicate && !m_Predicate()) return;
    if (m_OnClick) m_OnClick();
}
