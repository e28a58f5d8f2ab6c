/*
 * Shows a number in a label and animates it upwards. Init writes a value at once, while num(value)
 * stores the new target immediately and lets the Count routine move only the label towards it,
 * frame by frame. Count also drives onNumUpdate and the looping sound. All text goes through
 * Format, which truncates and never rounds up.
 */
#include "game/anim/NumShow.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/anim/NumShowAudioPlay.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(NumShow);

// Leaves out onNumUpdate, audioPlay and the state of a running count, so a copy neither reports to
// the source's listener nor shares its routine; awake gives it a player of its own.
NumShow::NumShow(const NumShow& other)
    : Component(other), m_NumText(other.m_NumText), icon(other.icon), prefix(other.prefix), suffix(other.suffix),
      m_Round(other.m_Round), testAddNum(other.testAddNum), m_CurShowNum(other.m_CurShowNum), m_Num(other.m_Num) {}

void NumShow::Describe(vr::TypeBuilder<NumShow>& t) {
    t.field("m_NumText", &NumShow::m_NumText)
        .field("icon", &NumShow::icon)
        .field("prefix", &NumShow::prefix)
        .field("suffix", &NumShow::suffix)
        .field("m_Round", &NumShow::m_Round)
        .field("testAddNum", &NumShow::testAddNum);
}

void NumShow::awake() {
    if (!m_NumText) m_NumText = gameObject()->getComponentDerived<vr::Text>();
    if (!audioPlay) audioPlay = std::make_shared<NumShowAudioPlay>();
}

// A count cut off by destruction does not reach its own StopSound, so the loop is ended here.
void NumShow::onDestroy() { StopSound(); }

void NumShow::Init(double value, const std::string& prexStr, const std::string& suffStr, int round) {
    if (!std::isfinite(value)) {
        GameDebug::LogError("NumShow: " + TextForm::Of(value) + " is no number to show; showing 0");
        value = 0;
    }
    m_CurShowNum = m_Num = value;
    prefix = prexStr;
    suffix = suffStr;
    m_Round = round;
    SetText(value);
}

void NumShow::num(double value) {
    if (!std::isfinite(value)) {
        GameDebug::LogError("NumShow: " + TextForm::Of(value) + " is no number to count to; keeping " +
                            TextForm::Of(m_Num));
        return;
    }
    // Setting the present target again leaves a running count undisturbed.
    if (value == m_Num) return;
    // This is the previous target, even if the label had not yet reached it.
    const double from = m_CurShowNum;
    m_Num = value;
    m_CurShowNum = value;
    // Stopped before a new one starts, or two routines would write the label in turn.
    stopRoutine(m_Counting);
    if (gameObject()->activeInHierarchy()) m_Counting = startRoutine(Count(from, value));
    else SetText(value);
}

vr::Routine NumShow::Count(double from, double to) {
    const double rise = to - from;
    // From 10 to 100 the rise is 90 and the step 3, so the first frame shows 13; from 10 to 15 the
    // step is 1. A fall never enters the loop below.
    const double step = rise >= 30 ? rise / 30 : 1;
    if (audioPlay) {
        audioPlay->PlayLoopAudio(audioPlay->toPlayAudio());
        m_SoundOn = true;
    }
    for (double shown = from; shown < to;) {
        // Where a step is below the spacing of doubles it would add nothing: land instead.
        const double next = shown + step;
        shown = next > shown ? std::min(next, to) : to;
        SetText(shown);
        if (onNumUpdate) onNumUpdate(shown);
        co_await vr::nextFrame();
    }
    // For a fall this is the only write. After a rise the loop has already shown the target, so
    // onNumUpdate receives it a second time.
    SetText(to);
    if (onNumUpdate) onNumUpdate(to);
    StopSound();
}

void NumShow::StopSound() {
    if (m_SoundOn && audioPlay) audioPlay->StopLoopAudio(audioPlay->toPlayAudio());
    m_SoundOn = false;
}

std::string NumShow::Format(double value, const std::string& pre, const std::string& suf, int round, int decimals) {
    // Not a number or endless: nothing sensible to count, so the label reads 0.
    if (!std::isfinite(value)) value = 0;
    if (round == 0) return pre + WholeText(value) + suf;
    if (decimals <= 0) return {};
    const double p = std::pow(10.0, decimals);
    // Cuts towards zero: with two decimals 3.14159 becomes 314 / 100 = 3.14, and -2.567 becomes
    // -2.56.
    const double cut = std::trunc(p * value) / p;
    // Past the float range (or where p x value overflows) no decimals remain to cut.
    const double shown = std::isfinite(cut) ? cut : value;
    char buf[48];
    // The shortest text of a float avoids the long tails of a double, at the price of about seven
    // significant digits. No zeros are padded, so 2.5 stays 2.5 with two decimals.
    const auto end = std::abs(shown) <= std::numeric_limits<float>::max()
                         ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(shown)).ptr
                         : std::to_chars(buf, buf + sizeof buf, shown).ptr;
    return pre + std::string(buf, end) + suf;
}

std::string NumShow::WholeText(double value) {
    // The exact digits of the truncation at any size, where a cast to a 64-bit integer would
    // overflow; + 0.0 turns -0 into 0.
    char buf[320];
    // The largest double has 309 digits before the point, which fits the buffer together with a
    // sign.
    const auto end = std::to_chars(buf, buf + sizeof buf, std::trunc(value) + 0.0, std::chars_format::fixed, 0).ptr;
    return std::string(buf, end);
}

void NumShow::SetText(double value) { SetText(value, prefix, suffix, m_Round); }

void NumShow::SetText(double value, const std::string& pre, const std::string& suf, int round) {
    // The round argument only chooses between whole and decimal text; the number of decimals comes
    // from m_Round.
    if (m_NumText) m_NumText->setText(Format(value, pre, suf, round, m_Round));
}

void NumShow::SetTextColor(vr::Color color) {
    if (m_NumText) m_NumText->setColor(color);
}
