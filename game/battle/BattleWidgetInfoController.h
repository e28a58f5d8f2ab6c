#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/res/WidgetCache.h"

// Widgets of the battle HUD kept one per id (labels over characters and the like).
class BattleWidgetInfoController : public vr::Component {
    VR_COMPONENT(BattleWidgetInfoController, vr::Component)
public:
    BattleWidgetInfoController() = default;
    BattleWidgetInfoController(const BattleWidgetInfoController& other) : vr::Component(other) {}

    // The cache on this object, added when missing.
    WidgetCache* widgetCache();

    // The T cached under pId, or one made from `pref` (a live object to copy), put under parent;
    // init(isNew, widget) runs when given. Null when pref is missing or carries no T.
    template <class T>
    T* ShowObject(const std::string& pId, const std::function<void(bool, T*)>& init, vr::SceneObject* pref,
                  vr::Transform* parent) {
        bool isNew = false;
        T* widget = widgetCache()->GetCache<T>(
            std::function<T*()>([pref, parent]() -> T* {
                vr::SceneObject* copy = pref ? pref->instantiate(parent) : nullptr;
                T* found = copy ? copy->getComponentDerived<T>() : nullptr;
                if (copy && !found) copy->destroy();
                return found;
            }),
            pId, isNew);
        if (!widget) return nullptr;
        if (parent && widget->transform().parent() != parent) widget->transform().setParent(parent, false);
        if (init) init(isNew, widget);
        return widget;
    }

    // Destroys the T cached under pId, if it is alive.
    template <class T>
    void HideObject(const std::string& pId) {
        auto& map = widgetCache()->GetDict<T>();
        auto it = map.find(pId);
        if (it == map.end()) return;
        if (vr::Component* widget = it->second.get()) widget->gameObject()->destroy();
        map.erase(it);
    }

private:
    vr::Handle<WidgetCache> m_WidgetCache;
};
