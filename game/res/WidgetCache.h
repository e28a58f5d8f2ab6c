#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// At most one object per (type, key), for widgets shown again and again under one key.
class WidgetCache : public vr::Component {
    VR_COMPONENT(WidgetCache, vr::Component)

public:
    using KeyMap = std::map<std::string, vr::Handle<vr::Component>, std::less<>>;

    WidgetCache() = default;
    WidgetCache(const WidgetCache& other) : vr::Component(other) {}

    template <class T>
    KeyMap& GetDict() {
        return m_Dict[typeid(T)];
    }

    // The T under `key`; made by `getNewObj` (and activated) when missing or destroyed.
    template <class T>
    T* GetCache(const std::function<T*()>& getNewObj, const std::string& key, bool& newObj) {
        newObj = false;
        KeyMap& map = GetDict<T>();
        auto it = map.find(key);
        if (it != map.end() && it->second) return static_cast<T*>(it->second.get());
        T* made = getNewObj ? getNewObj() : nullptr;
        if (!made) return nullptr;
        made->gameObject()->setActive(true);
        map[key] = vr::Handle<vr::Component>(made);
        newObj = true;
        return made;
    }

    // The same with a copy of `pref` as the factory (the T on the copy's root).
    template <class T>
    T* GetCache(const std::shared_ptr<vr::Template>& pref, const std::string& key, bool& newObj) {
        return GetCache<T>(
            std::function<T*()>([&pref]() -> T* {
                vr::SceneObject* copy = pref ? pref->instantiate() : nullptr;
                T* found = copy ? copy->getComponentDerived<T>() : nullptr;
                if (copy && !found) copy->destroy();
                return found;
            }),
            key, newObj);
    }

private:
    std::unordered_map<std::type_index, KeyMap> m_Dict;
};
