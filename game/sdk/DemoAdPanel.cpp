/*
 * Counts an advert's seconds down and reports once how it ended. Every way out goes through Close,
 * which takes the callback and lowers the shared open count, so a second ending finds nothing to
 * report. Finish and onDestroy pass the callback on to Report, while Dismiss and the destructor
 * drop it.
 */
#include "game/sdk/DemoAdPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

// Only the two text handles are copied. The open flag and callback keep their defaults, so a copy
// neither lowers the open count nor reports for the original.
DemoAdPanel::DemoAdPanel(const DemoAdPanel& other)
    : PanelCommon(other), kindText(other.kindText), countdownText(other.countdownText) {}

DemoAdPanel::~DemoAdPanel() { Close(); }

void DemoAdPanel::Describe(vr::TypeBuilder<DemoAdPanel>& t) {
    t.field("kindText", &DemoAdPanel::kindText)
        .field("countdownText", &DemoAdPanel::countdownText)
        .method("OnClickClose", &DemoAdPanel::OnClickClose);
}

void DemoAdPanel::Open(const std::string& kind, float seconds, OnEnd onEnd) {
    if (kindText) kindText->setText(kind);
    m_Remaining = std::max(0.f, seconds);
    m_OnEnd = std::move(onEnd);
    s_Latest = this;
    // Opening a panel that is already open restarts its countdown and replaces its callback, but
    // counts it only once.
    if (!m_Open) {
        m_Open = true;
        s_Peak = std::max(s_Peak, ++s_Open);
        ReportPeak();
    }
    ShowRemaining();
}

bool DemoAdPanel::CloseLatest() {
    DemoAdPanel* panel = s_Latest.get();
    if (!panel || !panel->m_Open) return false;
    panel->OnClickClose();
    return true;
}

void DemoAdPanel::ReportPeak() {
    if (vr::Engine* engine = vr::Engine::tryCurrent()) engine->report()["ads"]["video"]["open"] = s_Peak;
}

void DemoAdPanel::update() {
    if (!m_Open) return;
    m_Remaining -= vr::Time::unscaledDeltaTime();
    if (m_Remaining <= 0) {
        Finish(End::CountdownDone);
        return;
    }
    ShowRemaining();
}

void DemoAdPanel::ShowRemaining() {
    // Rounding up shows 4.2 seconds as 5 and keeps 1 on screen through the last fraction.
    if (countdownText) countdownText->setText(std::to_string(static_cast<int>(std::ceil(m_Remaining))));
}

void DemoAdPanel::OnClickClose() {
    if (m_Open) Finish(End::ClosedEarly);
}

void DemoAdPanel::Dismiss() {
    Close();
    gameObject()->destroy();
}

void DemoAdPanel::Finish(End end) {
    // Close comes before destroy, so onDestroy finds the panel closed and cannot report a second
    // ending.
    OnEnd onEnd = Close();
    gameObject()->destroy();
    Report(onEnd, end);
}

DemoAdPanel::OnEnd DemoAdPanel::Close() {
    if (!m_Open) return {};
    m_Open = false;
    --s_Open;
    OnEnd onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    return onEnd;
}

void DemoAdPanel::Report(const OnEnd& onEnd, End end) {
    if (onEnd) vr::guarded("DemoAdPanel end", [&] { onEnd(end); });
}

// Taken away while open (its scene went): the viewer never saw it end.
void DemoAdPanel::onDestroy() {
    PanelCommon::onDestroy();
    Report(Close(), End::ClosedEarly);
}

VR_REGISTER_COMPONENT(DemoAdPanel);
