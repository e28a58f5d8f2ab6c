#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class Text;
} // namespace vr

// The desktop's stand-in for a network's full-screen advert: a card with a countdown and a
// close button, over everything else. It counts down in unscaled frame time (so a headless run
// replays), then reports how it ended and goes away.
class DemoAdPanel : public PanelCommon {
    VR_COMPONENT(DemoAdPanel, PanelCommon)
public:
    static constexpr const char* TemplatePath = "Scene/Common/UI/DemoAdPanel";
    enum class End { ClosedEarly, CountdownDone };
    using OnEnd = std::function<void(End)>;

    DemoAdPanel() = default;
    // A copy starts unopened.
    DemoAdPanel(const DemoAdPanel& other);
    ~DemoAdPanel() override;
    static void Describe(vr::TypeBuilder<DemoAdPanel>& t);

    vr::Handle<vr::Text> kindText;
    vr::Handle<vr::Text> countdownText;

    // Starts the countdown; `onEnd` runs once, when the viewer closes the panel or the
    // countdown is over (a panel destroyed while open counts as closed).
    void Open(const std::string& kind, float seconds, OnEnd onEnd);
    // The close button.
    void OnClickClose();
    // The back key closes the advert as the button does.
    void GoBackToView() override { OnClickClose(); }
    // Takes the panel away without reporting anything.
    void Dismiss();
    float Remaining() const { return m_Remaining; }

    // The back key: closes the advert opened last, as its button does; false when none is open.
    static bool CloseLatest();
    // Panels open right now, and the most that were ever open at once in this run.
    static int OpenCount() { return s_Open; }
    static int PeakOpenCount() { return s_Peak; }
    // The peak into the run report ("ads" / "video" / "open").
    static void ReportPeak();

protected:
    void update() override;
    void onDestroy() override;

private:
    void Finish(End end);
    // Counts the panel closed and hands back its end callback (empty when it was not open).
    OnEnd Close();
    static void Report(const OnEnd& onEnd, End end);
    void ShowRemaining();

    float m_Remaining = 0;
    bool m_Open = false;
    OnEnd m_OnEnd;
    static inline int s_Open = 0;
    static inline int s_Peak = 0;
    static inline vr::Handle<DemoAdPanel> s_Latest;
};
