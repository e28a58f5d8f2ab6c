/*
 * Runs UI fades, recolours and slides as routines that step once per frame, and also sets or reads
 * colours at once. A tween call checks that the tool still exists, cleans the duration and starts
 * a routine; moves and alpha fades first queue their callback on the delay scheduler, while a
 * colour tween calls its own at the end. The fade and colour routines collect graphics and
 * starting colours once, then blend from those starts by eased progress, so each frame's result
 * does not build on the last.
 */
#include "game/anim/ZUIAnimTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "game/util/GameDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/DoActionDelay.h"

using namespace vr;

VR_REGISTER_COMPONENT(ZUIAnimTools);

namespace {

// Handles are kept because a graphic may be destroyed while a tween is waiting for the next frame.
// A null root gives an empty list, which the collect functions below rely on.
template <class G>
std::vector<Handle<G>> graphicsOf(Transform* root) {
    std::vector<Handle<G>> out;
    if (!root) return out;
    for (G* g : root->gameObject()->getComponentsInChildren<G, true>(true)) out.emplace_back(g);
    return out;
}

template <class G>
std::vector<Color> colorsOf(const std::vector<Handle<G>>& graphics) {
    std::vector<Color> out;
    // A graphic that is gone still gets an entry, so index i means the same graphic in both lists.
    for (auto& g : graphics) out.push_back(g ? g->color() : Color{});
    return out;
}

template <class G>
void collectAlphas(Transform* root, std::vector<float>& out) {
    // Old contents are dropped, so a null root leaves the caller's list empty.
    out.clear();
    for (auto& g : graphicsOf<G>(root)) out.push_back(g->color().a);
}

template <class G>
void collectColors(Transform* root, std::vector<Color>& out) {
    out = colorsOf(graphicsOf<G>(root));
}

Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

Color lerpColor(const Color& a, const Color& b, float t) {
    // A curve that overshoots 1 is held at colour b, and one that dips below 0 at colour a.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void callNow(const ZUIAnimTools::Callback& callback) {
    if (callback) guarded("UI tween callback", callback);
}

// One fade step over one kind of graphic: alpha blended toward its list entry (or the default).
template <class G>
void fadeStep(const std::vector<Handle<G>>& graphics, const std::vector<Color>& start, const std::vector<float>& targets,
              float fallback, float e, const ZUIAnimTools::SetColorAction& setColor) {
    const float t = std::clamp(e, 0.f, 1.f);
    for (size_t i = 0; i < graphics.size(); ++i) {
        G* g = graphics[i].get();
        if (!g) continue;
        // With three graphics and targets {0, 0.5}, the third one takes the fallback.
        const float target = i < targets.size() ? targets[i] : fallback;
        // Only alpha is blended from the start; red, green and blue come from the current colour,
        // so a recolour made during the fade is kept. From alpha 1 to 0.2 with t = 0.5 this writes
        // 0.6.
        const Color c = withAlpha(g->color(), start[i].a + (target - start[i].a) * t);
        g->setColor(c);
        // Runs on each step for each live graphic, after its colour has been set.
        if (setColor) guarded("UI tween colour action", [&] { setColor(c, g->rectTransform()); });
    }
}

} // namespace

void ZUIAnimTools::Describe(TypeBuilder<ZUIAnimTools>& t) { t.field("curve", &ZUIAnimTools::curve); }

// The first quarter of a sine wave, fast at first and slowing to the end: 0.5 gives about 0.71 and
// 1 gives 1.
float ZUIAnimTools::OnSineEvaluate(float x) { return std::sin(std::clamp(x, 0.f, 1.f) * 3.1415927f * 0.5f); }

// Only the sine ease clamps its input. Line returns p as it is, even above 1, so the fade and
// colour steps clamp the eased value themselves.
float ZUIAnimTools::Ease(EaseType type, const AnimationCurve& c, float p) {
    switch (type) {
    case EaseType::Curve: return c.evaluate(p);
    case EaseType::Line: return OnLineEvaluate(p);
    default: return OnSineEvaluate(p);
    }
}

float ZUIAnimTools::Duration(float time) {
    // The routines end on elapsed > time or time <= 0, and both tests are false for a NaN.
    if (!std::isnan(time)) return time;
    GameDebug::LogError("Tween time is not a number; the tween lands at once");
    return 0;
}

DoActionDelay* ZUIAnimTools::GetDoActionDelay() {
    // The handle is tested on each call, so a scheduler that has been destroyed is looked up or
    // added again. One already on the object is reused.
    if (!_mDoActionDelay) {
        _mDoActionDelay = gameObject()->getComponent<DoActionDelay>();
        if (!_mDoActionDelay) _mDoActionDelay = gameObject()->addComponent<DoActionDelay>();
    }
    return _mDoActionDelay.get();
}

RoutineHandle ZUIAnimTools::RectMove(RectTransform* rect, Vector2 targetPos, float time) {
    if (!Exists()) return {};
    return startRoutine(RectMoveRoutine(Handle<RectTransform>(rect), targetPos, Duration(time), EaseType::Curve));
}

RoutineHandle ZUIAnimTools::RectMove(RectTransform* rect, Vector2 targetPos, float time, Callback callback,
                                     EaseType easeType) {
    if (!Exists()) return {};
    // Cleaned before both uses, so the callback's delay and the move have the same length.
    time = Duration(time);
    // RectMoveRoutine never calls the callback; it returns early if rect is gone, and the queued
    // action does not depend on that.
    if (callback) GetDoActionDelay()->DelayDoAction(time, callback);
    return startRoutine(RectMoveRoutine(Handle<RectTransform>(rect), targetPos, time, easeType));
}

Routine ZUIAnimTools::RectMoveRoutine(Handle<RectTransform> rect, Vector2 target, float time, EaseType ease) {
    if (!rect) co_return;
    float elapsed = 0;
    bool stepped = false;
    const Vector2 start = rect->anchoredPosition();
    for (;;) {
        // Tested on each pass because the rect can be destroyed while the routine waits for a
        // frame.
        if (!rect) co_return;
        // A zero-length move lands after one step even while time stands still.
        if (elapsed > time || (time <= 0 && stepped)) {
            rect->setAnchoredPosition(target);
            co_return;
        }
        elapsed += Time::deltaTime();
        stepped = true;
        // Computed from the fixed start and not from the current position. From 0 to 100 over 0.5
        // s, 0.25 s gives 50 with Line and about 71 with OutSine. The exact target is written on
        // the pass after elapsed has gone beyond time.
        rect->setAnchoredPosition(start + (target - start) * EaseOf(ease, Progress(elapsed, time)));
        co_await nextFrame();
    }
}

RoutineHandle ZUIAnimTools::UIAlpha(Transform* imgTxt, float targetAlpha, float time, Callback callback,
                                    EaseType easeType, SetColorAction setColorAction) {
    if (!Exists()) {
        // Each early return in this overload runs the callback at once, so a caller waiting for
        // the end of the fade is not left hanging.
        callNow(callback);
        return {};
    }
    if (!imgTxt) {
        GameDebug::LogError("imgTxt == null!");
        callNow(callback);
        return {};
    }
    // One entry per graphic, all with the same target. If there are no graphics the three lists
    // are empty and FadeRoutine ends at once, while the callback still waits out the time.
    const std::vector<float> img(graphicsOf<Image>(imgTxt).size(), targetAlpha);
    const std::vector<float> txt(graphicsOf<Text>(imgTxt).size(), targetAlpha);
    const std::vector<float> raw(graphicsOf<RawImage>(imgTxt).size(), targetAlpha);
    if (!gameObject()->activeInHierarchy()) {
        callNow(callback);
        GameDebug::LogError("!gameObject.activeInHierarchy");
        return {};
    }
    time = Duration(time);
    if (callback) GetDoActionDelay()->DelayDoAction(time, callback);
    return startRoutine(FadeRoutine(Handle<Transform>(imgTxt), img, txt, raw, time, easeType, std::move(setColorAction)));
}

RoutineHandle ZUIAnimTools::UIAlpha(Transform* imgTxt, const std::vector<float>& imgTargetAlpha,
                                    const std::vector<float>& txtTargetAlpha,
                                    const std::vector<float>& rawImgtxtTargetAlpha, float time, Callback callback,
                                    EaseType easeType, SetColorAction setColorAction) {
    if (!Exists() || !imgTxt) {
        callNow(callback);
        return {};
    }
    time = Duration(time);
    if (callback) GetDoActionDelay()->DelayDoAction(time, callback);
    // Entry i of a list belongs to the i-th graphic of its kind in the order graphicsOf finds
    // them, which is also the order GetImgTxtAlpha fills its lists in.
    return startRoutine(FadeRoutine(Handle<Transform>(imgTxt), imgTargetAlpha, txtTargetAlpha, rawImgtxtTargetAlpha,
                                    time, easeType, std::move(setColorAction)));
}

Routine ZUIAnimTools::FadeRoutine(Handle<Transform> root, std::vector<float> img, std::vector<float> txt,
                                  std::vector<float> raw, float time, EaseType ease, SetColorAction setColor) {
    const std::vector<float>* firstList = !img.empty() ? &img : !txt.empty() ? &txt : !raw.empty() ? &raw : nullptr;
    if (!firstList || !root) co_return;
    // The first entry of the first non-empty list serves every graphic without a target of its
    // own. With no image targets and text targets {0.5, 1}, all images, all raw images and any
    // third text go to 0.5.
    const float fallback = firstList->front();
    const auto images = graphicsOf<Image>(root.get());
    const auto texts = graphicsOf<Text>(root.get());
    const auto raws = graphicsOf<RawImage>(root.get());
    if (images.empty() && texts.empty() && raws.empty()) co_return;
    // Taken before the first wait, so the fade starts from the colours present when the routine
    // began.
    const auto imageStart = colorsOf(images), textStart = colorsOf(texts), rawStart = colorsOf(raws);
    float elapsed = 0;
    co_await nextFrame();
    // There is no closing write of the targets. The last step runs with progress at or above 1, so
    // a Curve ease has to give at least 1 there for the targets to be reached.
    for (;;) {
        elapsed += Time::deltaTime();
        const float e = EaseOf(ease, Progress(elapsed, time));
        fadeStep(images, imageStart, img, fallback, e, setColor);
        fadeStep(texts, textStart, txt, fallback, e, setColor);
        fadeStep(raws, rawStart, raw, fallback, e, setColor);
        // A zero-length fade has written its targets; it must not wait for time to move.
        if (elapsed > time || time <= 0) co_return;
        co_await nextFrame();
    }
}

RoutineHandle ZUIAnimTools::UIColor(Transform* imgTxt, Color color, float time) {
    // Short form: even blend, children included, no callback.
    return UIColor(imgTxt, color, time, {}, EaseType::Line, true);
}

RoutineHandle ZUIAnimTools::UIColor(Transform* imgTxt, Color color, float time, Callback callback, EaseType easeType,
                                    bool includeChild) {
    if (!Exists()) return {};
    if (!imgTxt) {
        callNow(callback);
        return {};
    }
    // The callback goes into the routine instead of the scheduler, so it runs after the final
    // colour has been written.
    return startRoutine(
        ColorRoutine(Handle<Transform>(imgTxt), color, Duration(time), std::move(callback), easeType, includeChild));
}

// Blends all four channels, alpha included, on images and texts; raw images are not touched.
Routine ZUIAnimTools::ColorRoutine(Handle<Transform> root, Color color, float time, Callback callback, EaseType ease,
                                   bool includeChild) {
    std::vector<Handle<Image>> images;
    std::vector<Handle<Text>> texts;
    if (root && includeChild) {
        images = graphicsOf<Image>(root.get());
        texts = graphicsOf<Text>(root.get());
    } else if (root) {
        // Without children, only components on the root object itself are taken.
        if (auto* i = root->gameObject()->getComponentDerived<Image>()) images.emplace_back(i);
        if (auto* t = root->gameObject()->getComponentDerived<Text>()) texts.emplace_back(t);
    }
    if (images.empty() && texts.empty()) {
        // Nothing to colour, so the callback does not wait for the duration.
        callNow(callback);
        co_return;
    }
    const auto imageStart = colorsOf(images), textStart = colorsOf(texts);
    float elapsed = 0;
    co_await nextFrame();
    for (;;) {
        elapsed += Time::deltaTime();
        const float e = EaseOf(ease, Progress(elapsed, time));
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i]) images[i]->setColor(lerpColor(imageStart[i], color, e));
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i]) texts[i]->setColor(lerpColor(textStart[i], color, e));
        if (elapsed > time || time <= 0) break;
        co_await nextFrame();
    }
    // Writes the exact colour, so the tween ends on it even if the ease curve does not finish at
    // 1.
    for (auto& i : images)
        if (i) i->setColor(color);
    for (auto& t : texts)
        if (t) t->setColor(color);
    callNow(callback);
}

void ZUIAnimTools::SetImgTxtAlpha(Transform* imgTxt, float targetAlpha) {
    if (!imgTxt) return;
    // Replaces alpha only; each graphic keeps its own red, green and blue.
    for (auto& g : graphicsOf<Image>(imgTxt)) g->setColor(withAlpha(g->color(), targetAlpha));
    for (auto& g : graphicsOf<RawImage>(imgTxt)) g->setColor(withAlpha(g->color(), targetAlpha));
    for (auto& g : graphicsOf<Text>(imgTxt)) g->setColor(withAlpha(g->color(), targetAlpha));
}

void ZUIAnimTools::SetImgTxtColor(Transform* imgTxt, Color targetColor, bool) {
    if (!imgTxt) return;
    // Overwrites alpha as well as the colour; raw images keep theirs.
    for (auto& g : graphicsOf<Image>(imgTxt)) g->setColor(targetColor);
    for (auto& g : graphicsOf<Text>(imgTxt)) g->setColor(targetColor);
}

void ZUIAnimTools::SetImgTxtListColor(const std::vector<Image*>& imagesList, const std::vector<Text*>& textsList,
                                      Color targetColor) {
    // Null entries are allowed and skipped.
    for (Image* i : imagesList)
        if (i) i->setColor(targetColor);
    for (Text* t : textsList)
        if (t) t->setColor(targetColor);
}

void ZUIAnimTools::GetImgTxtAlpha(Transform* imgTxt, std::vector<float>& imgAlpha, std::vector<float>& txtAlpha,
                                  std::vector<float>& rawAlpha) {
    // The lists are refilled, not appended to. As long as the hierarchy does not change, they can
    // be passed to the list form of UIAlpha to fade back to these values.
    collectAlphas<Image>(imgTxt, imgAlpha);
    collectAlphas<Text>(imgTxt, txtAlpha);
    collectAlphas<RawImage>(imgTxt, rawAlpha);
}

void ZUIAnimTools::GetImgTxtOringinalColor(Transform* imgTxt, std::vector<Color>& img, std::vector<Color>& txt) {
    collectColors<Image>(imgTxt, img);
    collectColors<Text>(imgTxt, txt);
}

void ZUIAnimTools::GetImgTxtOringinalColor(Transform* imgTxt, std::vector<Color>& img, std::vector<Color>& txt,
                                           std::vector<Color>& raw) {
    GetImgTxtOringinalColor(imgTxt, img, txt);
    collectColors<RawImage>(imgTxt, raw);
}

void ZUIAnimTools::StopAllAnim() {
    // A colour tween stopped here does not reach its callback, since ColorRoutine calls it only at
    // its end.
    if (Exists()) stopAllRoutines();
}
