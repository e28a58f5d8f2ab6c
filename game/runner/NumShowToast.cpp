/*
 * Shows a number that pops up, waits, then rises and fades out, driven by one routine at a time.
 * Show sums the value, resets the text and restarts Play; Play grows the text, ends the summing
 * and hands over to Rise. Prepare must have stored the resting position first, since Show and Rise
 * both place the text from it.
 */
#include "game/runner/NumShowToast.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(NumShowToast);

// Copies the settings only: a copy starts idle, with its own count, and measures its own text in
// Prepare.
NumShowToast::NumShowToast(const NumShowToast& other)
    : vr::Component(other), numText(other.numText), showTime(other.showTime), scaleCurve(other.scaleCurve),
      moveVec(other.moveVec), prex(other.prex) {}

void NumShowToast::Describe(vr::TypeBuilder<NumShowToast>& t) {
    t.field("numText", &NumShowToast::numText)
        .field("showTime", &NumShowToast::showTime)
        .field("scaleCurve", &NumShowToast::scaleCurve)
        .field("moveVec", &NumShowToast::moveVec)
        .field("prex", &NumShowToast::prex);
}

void NumShowToast::awake() { Prepare(); }

// The text's resting place and outline, taken once (Show may come before the first frame).
void NumShowToast::Prepare() {
    if (m_Prepared) return;
    m_Prepared = true;
    if (vr::Text* text = numText.get()) {
        m_TextStartPos = text->transform().localPosition();
        m_TextOutline = text->gameObject()->getComponent<vr::Outline>();
    }
}

void NumShowToast::Show(int value) {
    Prepare();
    if (m_InShowing)
        m_CurValue += value;
    else {
        m_InShowing = true;
        m_CurValue = value;
    }
    ++m_Seq;
    // The previous toast's tweens stop here, the rise and fade of an ended one included.
    stopRoutine(m_Routine);
    vr::Text* text = numText.get();
    if (!text) return;
    // The sign comes from the prefix alone, so -15 with the prefix "- " reads "- 15".
    text->setText(prex + std::to_string(std::abs(m_CurValue)));
    text->transform().setLocalScale(vr::Vector3(startScale));
    text->transform().setLocalPosition(m_TextStartPos);
    if (vr::Outline* outline = m_TextOutline.get()) outline->setEnabled(true);
    // A hidden toast (its view is not shown) has no life to run: the next change starts anew.
    if (!gameObject()->activeInHierarchy()) {
        m_InShowing = false;
        return;
    }
    m_Routine = startRoutine(Play());
}

void NumShowToast::SetAlpha(float alpha) const {
    vr::Text* text = numText.get();
    if (!text) return;
    vr::Color c = text->color();
    c.a = alpha;
    text->setColor(c);
}

vr::Routine NumShowToast::Play() {
    vr::Handle<vr::Text> text = numText;
    // Starting from the present alpha keeps a restarted toast from blinking: at alpha 1 it simply
    // stays there.
    const float from = text ? text->color().a : 0.f;
    for (float t = 0; t < growTime;) {
        co_await vr::nextFrame();
        t += vr::Time::deltaTime();
        if (!text) co_return;
        SetAlpha(from + (1 - from) * std::min(1.f, t / fadeInTime));
        // The curve gives the share of the way from startScale to full size: a curve value of 0.5
        // gives a scale of 0.75.
        const float grow = startScale + (1 - startScale) * scaleCurve.evaluate(std::min(1.f, t / growTime));
        text->transform().setLocalScale(vr::Vector3(grow));
    }
    co_await vr::seconds(showTime * 0.5f);
    // Only the latest toast gets here: a newer one stops this routine.
    m_InShowing = false;
    co_await Rise();
}

vr::Routine NumShowToast::Rise() {
    vr::Handle<vr::Text> text = numText;
    const float riseTime = showTime * 0.5f;
    const float fadeFrom = std::max(0.f, riseTime - fadeOutTime);
    for (float t = 0; t < riseTime;) {
        co_await vr::nextFrame();
        t += vr::Time::deltaTime();
        if (!text) co_return;
        const float p = riseTime > 0 ? std::min(1.f, t / riseTime) : 1.f;
        text->transform().setLocalPosition(m_TextStartPos + moveVec * p);
        // With showTime 1 the rise lasts 0.5 s and the fade starts at 0.38 s, so at 0.44 s the
        // alpha is 0.5.
        if (t > fadeFrom) SetAlpha(1 - std::min(1.f, (t - fadeFrom) / fadeOutTime));
    }
    // Settles the end state, also when showTime is 0 and the loop above did not run.
    SetAlpha(0);
    if (vr::Outline* outline = m_TextOutline.get()) outline->setEnabled(false);
}
