#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class Text;
} // namespace vr
class IPlayLoopAudio;

// A label that counts up to a new number: 1 per frame, or a thirtieth of the rise per frame
// when it rises by 30 or more; decreases show at once. A counting sound loops meanwhile.
class NumShow : public vr::Component {
    VR_COMPONENT(NumShow, vr::Component)
public:
    NumShow() = default;
    NumShow(const NumShow& other);
    static void Describe(vr::TypeBuilder<NumShow>& t);

    vr::Handle<vr::Text> m_NumText; // the text on the object when unset
    vr::Handle<vr::Image> icon;
    std::function<void(double)> onNumUpdate;
    std::string prefix, suffix;
    int m_Round = 0;
    std::shared_ptr<IPlayLoopAudio> audioPlay; // a NumShowAudioPlay when none is given
    double testAddNum = 100;

    // A number that is not finite is logged and shown as 0.
    void Init(double num, const std::string& prexStr, const std::string& suffStr, int round);
    double num() const { return m_Num; }
    // A number that is not finite is logged and ignored.
    void num(double value);
    double curShowNum() const { return m_CurShowNum; }

    void SetText(double value);
    void SetText(double value, const std::string& prefix, const std::string& suffix, int round);
    void SetTextColor(vr::Color color);
    // The label text for a number (empty when decimals are asked with m_Round <= 0); a value
    // that is not finite reads as 0.
    static std::string Format(double value, const std::string& prefix, const std::string& suffix, int round, int decimals);

protected:
    void awake() override;
    void onDestroy() override;

private:
    static std::string WholeText(double value);
    vr::Routine Count(double from, double to);
    void StopSound();

    double m_CurShowNum = 0;
    double m_Num = -1;
    vr::RoutineHandle m_Counting;
    bool m_SoundOn = false;
};
