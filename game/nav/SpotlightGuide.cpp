/*
 * Highlights one interface element by darkening the rest. Show measures the target in this guide's
 * canvas, lays the button and hint over it, lets the derived class open its hole through
 * BeginHole, and fades the mask in. A click, the optional timer or a direct call ends in
 * HideGuide, which fades the mask out and then switches the content off.
 */
#include "game/nav/SpotlightGuide.h"

#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/nav/GuidanceEventPenetrate.h"

using namespace vr;

VR_REGISTER_COMPONENT(SpotlightGuide);

namespace {
constexpr float kHintGap = 40.f;
}

SpotlightGuide::SpotlightGuide(const SpotlightGuide& other)
    : PanelCommon(other), content(other.content), mask(other.mask), guideButton(other.guideButton),
      guideText(other.guideText), guideHint(other.guideHint) {}

void SpotlightGuide::Describe(TypeBuilder<SpotlightGuide>& t) {
    t.field("content", &SpotlightGuide::content)
        .field("mask", &SpotlightGuide::mask)
        .field("guideButton", &SpotlightGuide::guideButton)
        .field("guideText", &SpotlightGuide::guideText)
        .field("guideHint", &SpotlightGuide::guideHint);
}

float SpotlightGuide::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial stands in for e^x: at x = 0.4 it gives 1.4918. From 1080 towards 100 at rest,
    // with smoothTime 0.5 and a 0.1 s frame, the result is about 1020. The caller must keep
    // velocity between frames.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

void SpotlightGuide::awake() {
    PanelCommon::awake();
    // Each guide cuts its own hole: the template's material stays as authored.
    if (Image* m = mask.get(); m && m->material()) m->setMaterial(m->material()->clone());
    if (Button* b = guideButton.get()) {
        Handle<SpotlightGuide> self(this);
        b->onClick.addListener([self] {
            if (self) self->OnGuideClick();
        });
    }
    // Hidden until Show, which switches it on again.
    if (content) content->setActive(false);
}

Material* SpotlightGuide::MaskMaterial() const {
    Image* m = mask.get();
    return m ? m->material().get() : nullptr;
}

Vector2 SpotlightGuide::CanvasHalfSize() const {
    Canvas* canvas = UICanvas();
    return canvas ? canvas->rectTransform()->size() * 0.5f : Vector2(defaultUIWidth, defaultUIHeight) * 0.5f;
}

bool SpotlightGuide::Measure(Graphic* target, Area& out) const {
    Canvas* own = UICanvas();
    if (!target || !own) return false;
    // Canvases made this frame are placed on screen by the next layout: place them now.
    if (UiSystem* ui = UiSystem::tryCurrent()) ui->layout();
    const Canvas* theirs = target->canvas();
    const Camera* theirCamera = theirs ? theirs->eventCamera() : nullptr;
    // Inverted bounds, so the first corner replaces both.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& corner : target->rectTransform()->worldCorners()) {
        const Vector2 screen = RectTransformUtility::worldToScreenPoint(theirCamera, corner);
        Vector2 local;
        if (!RectTransformUtility::screenPointToLocalPointInRectangle(*own->rectTransform(), screen,
                                                                      own->eventCamera(), local))
            return false;
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    // The box around all corners, so a rotated target is covered too. Corners spanning (100, 200)
    // to (300, 260) give centre (200, 230) and half size (100, 30). On failure out is left
    // untouched.
    out = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    return true;
}

void SpotlightGuide::Show(Graphic* target, const std::string& text, Callback onClick, float time) {
    if (content) content->setActive(true);
    m_OnClick = std::move(onClick);
    m_Showing = true;
    if (guideText) guideText->setText(text);
    if (auto* filter = mask ? mask->gameObject()->getComponent<GuidanceEventPenetrate>() : nullptr)
        filter->SetTargetImage(target);
    Area area;
    if (!Measure(target, area)) {
        Log::error("Guide " + gameObject()->name() + ": no target to show");
        // The guide still opens, with an empty area at the canvas centre.
        area = {Vector2(0.f), Vector2(0.f)};
    }
    const Vector2 size = area.half * 2.f;
    if (Button* b = guideButton.get()) PlaceOnCanvas(b->gameObject(), area.centre, &size);
    if (SceneObject* hint = guideHint.get()) {
        const auto* rt = hint->getComponent<RectTransform>();
        // For a target half height of 30 and a hint 100 high this is 30 + 50 + 40 = 120 above the
        // centre, leaving a gap of 40 between them.
        const float above = area.half.y + (rt ? rt->size().y * 0.5f : 0.f) + kHintGap;
        PlaceOnCanvas(hint, area.centre + Vector2(0, above), nullptr);
    }
    BeginHole(area);
    if (mask) {
        mask->setColor({mask->color().r, mask->color().g, mask->color().b, 0.f});
        MZuiAnimTools()->UIAlpha(&mask->transform(), maskAlpha, maskFadeInTime);
    }
    // A timer from the previous Show would otherwise hide this guide too early. With time 0 or
    // less no new one starts.
    stopRoutine(m_AutoHide);
    if (time > 0) {
        Handle<SpotlightGuide> self(this);
        // The handle and the wait are parameters, not captures: a coroutine keeps copies of its
        // parameters, while captures would die with the temporary lambda at the first wait.
        m_AutoHide = startRoutine([](Handle<SpotlightGuide> guide, float wait) -> Routine {
            co_await seconds(wait);
            if (guide) guide->HideGuide();
        }(self, time));
    }
}

void SpotlightGuide::PlaceOnCanvas(SceneObject* o, Vector2 centre, const Vector2* size) {
    auto* rt = o->getComponent<RectTransform>();
    Canvas* canvas = UICanvas();
    if (!rt || !canvas) return;
    Transform* parent = o->transform().parent();
    // Set in the canvas's own units, then back under its parent where it now is.
    o->transform().setParent(&canvas->transform(), false);
    // With both anchors at the middle, the position is measured from the canvas centre and
    // sizeDelta is the size itself. A null size keeps the authored one.
    rt->setAnchors(Vector2(0.5f), Vector2(0.5f));
    if (size) rt->setSizeDelta(*size);
    rt->setAnchoredPosition(centre);
    o->transform().setParent(parent, true);
}

void SpotlightGuide::HideGuide() {
    // A click and the timer can both arrive; only the first does anything.
    if (!m_Showing) return;
    m_Showing = false;
    stopRoutine(m_AutoHide);
    // The callback holds the content alone, so it does not depend on the guide still existing.
    Handle<SceneObject> shown = content;
    if (!mask) {
        if (shown) shown->setActive(false);
        return;
    }
    MZuiAnimTools()->UIAlpha(&mask->transform(), 0.f, maskFadeOutTime, [shown] {
        if (shown) shown->setActive(false);
    });
}

void SpotlightGuide::OnGuideClick() {
    // Copied and run after hiding, because the callback may call Show for the next step: that
    // replaces m_OnClick, and hiding afterwards would close the new guide.
    Callback run = m_OnClick;
    HideGuide();
    if (run) guarded("guide click", run);
}
