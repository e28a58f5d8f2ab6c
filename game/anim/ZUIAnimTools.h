#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace vr
class DoActionDelay;

// Fades, recolours and slides UI elements. Every tween is a routine on this tool; the
// callbacks of alpha fades and moves wait on the tool's own delay scheduler (real time) and
// die with its object.
class ZUIAnimTools : public vr::Component {
    VR_COMPONENT(ZUIAnimTools, vr::Component)
public:
    enum class EaseType : std::int32_t { Curve = 0, Line = 1, OutSine = 2 };
    using Callback = std::function<void()>;
    using SetColorAction = std::function<void(vr::Color, vr::RectTransform*)>;

    static void Describe(vr::TypeBuilder<ZUIAnimTools>& t);

    vr::AnimationCurve curve = vr::AnimationCurve::easeInOut();

    static float OnLineEvaluate(float x) { return x; }
    static float OnSineEvaluate(float x);
    // The ease of progress p; Curve reads `c`, unknown types ease like OutSine.
    static float Ease(EaseType type, const vr::AnimationCurve& c, float p);
    // Elapsed over duration; a zero duration counts as done (no 0/0).
    static float Progress(float elapsed, float time) { return time > 0 ? elapsed / time : 1.f; }
    // A tween's duration: one that is not a number is logged and counts as 0, so the tween
    // lands at once instead of never ending (or never writing).
    static float Duration(float time);

    // The tool's own scheduler, attached to its object on first use.
    DoActionDelay* GetDoActionDelay();

    vr::RoutineHandle RectMove(vr::RectTransform* rect, vr::Vector2 targetPos, float time);
    vr::RoutineHandle RectMove(vr::RectTransform* rect, vr::Vector2 targetPos, float time, Callback callback,
                               EaseType easeType);
    vr::RoutineHandle UIAlpha(vr::Transform* imgTxt, float targetAlpha, float time, Callback callback = {},
                              EaseType easeType = EaseType::Curve, SetColorAction setColorAction = {});
    vr::RoutineHandle UIAlpha(vr::Transform* imgTxt, const std::vector<float>& imgTargetAlpha,
                              const std::vector<float>& txtTargetAlpha, const std::vector<float>& rawImgtxtTargetAlpha,
                              float time, Callback callback = {}, EaseType easeType = EaseType::Curve,
                              SetColorAction setColorAction = {});
    vr::RoutineHandle UIColor(vr::Transform* imgTxt, vr::Color color, float time);
    vr::RoutineHandle UIColor(vr::Transform* imgTxt, vr::Color color, float time, Callback callback,
                              EaseType easeType, bool includeChild);

    void SetImgTxtAlpha(vr::Transform* imgTxt, float targetAlpha);
    void SetImgTxtColor(vr::Transform* imgTxt, vr::Color targetColor, bool includeChild);
    void SetImgTxtListColor(const std::vector<vr::Image*>& imagesList, const std::vector<vr::Text*>& textsList,
                            vr::Color targetColor);
    static void GetImgTxtAlpha(vr::Transform* imgTxt, std::vector<float>& imgAlpha, std::vector<float>& txtAlpha,
                               std::vector<float>& rawAlpha);
    static void GetImgTxtOringinalColor(vr::Transform* imgTxt, std::vector<vr::Color>& img, std::vector<vr::Color>& txt);
    static void GetImgTxtOringinalColor(vr::Transform* imgTxt, std::vector<vr::Color>& img, std::vector<vr::Color>& txt,
                                        std::vector<vr::Color>& raw);

    void InitCurve(const vr::AnimationCurve& c) { curve = c; }
    void StopAllAnim();

private:
    // True while the tool can still run tweens (not destroyed, deferred or not).
    bool Exists() const { return alive() && !destroyed(); }
    float EaseOf(EaseType type, float p) const { return Ease(type, curve, p); }
    vr::Routine RectMoveRoutine(vr::Handle<vr::RectTransform> rect, vr::Vector2 target, float time, EaseType ease);
    vr::Routine FadeRoutine(vr::Handle<vr::Transform> root, std::vector<float> img, std::vector<float> txt,
                            std::vector<float> raw, float time, EaseType ease, SetColorAction setColor);
    vr::Routine ColorRoutine(vr::Handle<vr::Transform> root, vr::Color color, float time, Callback callback,
                             EaseType ease, bool includeChild);

    vr::Handle<DoActionDelay> _mDoActionDelay;
};
