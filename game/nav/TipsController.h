#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Transform;
}
class TipsPanel;

// Opens an info bubble and closes it at the next tap (not the tap that opened it).
class TipsController : public vr::Component {
    VR_COMPONENT(TipsController, vr::Component)
public:
    static constexpr const char* tipsInfoPath = "Scene/Common/UI/TipsInfo.prefab";
    static constexpr float tapDelay = 0.1f;
    static constexpr float openingTapGrace = 0.3f;

    TipsController() = default;
    // A copy starts without a bubble.
    TipsController(const TipsController& other) : vr::Component(other) {}

    double lastClickShowTime = 0;
    std::string toAvoidDestroy;

    bool inShowing() const { return m_InShowing; }
    TipsPanel* Bubble() const;

    void ShowTipsInfo(const std::string& content, vr::Transform* parent, vr::Vector2 anchoredPos);

protected:
    void update() override;

private:
    vr::Routine CloseAfterTap();

    vr::Handle<TipsPanel> m_TipsPanel;
    bool m_InShowing = false;
};
