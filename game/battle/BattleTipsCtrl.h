#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class SceneObject;
}
class ToastTips;
class WidgetCache;

// The battle's toasts: one per id, a higher priority showing keeps lower ones out.
class BattleTipsCtrl : public vr::Component {
    VR_COMPONENT(BattleTipsCtrl, vr::Component)
public:
    BattleTipsCtrl() = default;
    BattleTipsCtrl(const BattleTipsCtrl& other) : vr::Component(other), battleTipsPref(other.battleTipsPref) {}
    static void Describe(vr::TypeBuilder<BattleTipsCtrl>& t);

    // The toast to copy (deactivated at the first frame).
    vr::Handle<ToastTips> battleTipsPref;

    WidgetCache* widgetCache();
    // Null when another toast of a higher priority is showing or there is no template. A toast
    // already showing keeps its text and priority.
    ToastTips* ShowTips(const std::string& tipsId, int priority, const std::string& content);
    void HideTips(const std::string& tipsId);

protected:
    void start() override;

private:
    vr::Handle<WidgetCache> m_WidgetCache;
};
