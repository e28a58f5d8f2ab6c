/*
 * Shows battle toasts, kept per id in a WidgetCache on the same object. ShowTips first checks the
 * other toasts for a higher priority, then hides them, and only then fetches or makes its own from
 * the template that start() switched off. HideTips works on the same cache and ignores ids it does
 * not hold.
 */
#include "game/battle/BattleTipsCtrl.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/nav/ToastTips.h"
#include "game/res/WidgetCache.h"

VR_REGISTER_COMPONENT(BattleTipsCtrl);

void BattleTipsCtrl::Describe(vr::TypeBuilder<BattleTipsCtrl>& t) {
    t.field("battleTipsPref", &BattleTipsCtrl::battleTipsPref);
}

WidgetCache* BattleTipsCtrl::widgetCache() {
    if (!m_WidgetCache) {
        WidgetCache* found = gameObject()->getComponent<WidgetCache>();
        m_WidgetCache = found ? found : gameObject()->addComponent<WidgetCache>();
    }
    return m_WidgetCache.get();
}

void BattleTipsCtrl::start() {
    if (ToastTips* pref = battleTipsPref.get()) pref->gameObject()->setActive(false);
}

// The comparison is strict: while a toast of priority 5 is showing, another id with priority 3 is
// refused, but one with 5 replaces it.
ToastTips* BattleTipsCtrl::ShowTips(const std::string& tipsId, int priority, const std::string& content) {
    auto& toasts = widgetCache()->GetDict<ToastTips>();
    std::vector<std::string> others;
    for (const auto& [id, handle] : toasts) {
        if (id == tipsId) continue;
        auto* other = static_cast<ToastTips*>(handle.get());
        if (other && other->isShowing() && other->Priority() > priority) return nullptr;
        // Ids are only gathered here and hidden after the loop, so a refused call leaves the
        // toasts already showing untouched.
        others.push_back(id);
    }
    for (const std::string& id : others) HideTips(id);
    ToastTips* pref = battleTipsPref.get();
    vr::Transform* parent = &transform();
    bool isNew = false;
    ToastTips* toast = widgetCache()->GetCache<ToastTips>(
        std::function<ToastTips*()>([pref, parent]() -> ToastTips* {
            return pref ? pref->gameObject()->instantiate(parent)->getComponent<ToastTips>() : nullptr;
        }),
        tipsId, isNew);
    if (!toast) return nullptr;
    toast->transform().setLocalPosition(vr::Vector3(0.f));
    // A toast that is already up is only recentred, so repeated calls with its id do not restart
    // it.
    if (!toast->isShowing()) {
        toast->gameObject()->setActive(true);
        toast->Show();
        toast->setPriority(priority);
        toast->SetContent(content);
    }
    return toast;
}

void BattleTipsCtrl::HideTips(const std::string& tipsId) {
    auto& toasts = widgetCache()->GetDict<ToastTips>();
    auto it = toasts.find(tipsId);
    if (it == toasts.end()) return;
    if (auto* toast = static_cast<ToastTips*>(it->second.get()); toast && toast->isShowing()) toast->Hide();
}
