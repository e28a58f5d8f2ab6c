#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/util/GameDebug.h"

// Keeps returned components, one stack per requested type, and hands them out again.
class ObjectPool : public vr::Component {
    VR_COMPONENT(ObjectPool, vr::Component)

public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool& other) : vr::Component(other), disactiveObjAtRecycle(other.disactiveObjAtRecycle) {}

    // A returned T (newObj false) or a new one from `func` (newObj true), its object active.
    template <class T> T* GetCache(const std::function<T*()>& func, bool& newObj) {
        newObj = false;
        if (!func) {
            GameDebug::LogError("get new obj func == null");
            return nullptr;
        }
        const std::type_index key = typeid(T);
        if (T* reused = static_cast<T*>(PopLive(key))) return Handed(reused, key);
        T* created = func();
        if (!created) return nullptr;
        newObj = true;
        return Handed(created, key);
    }

    // Takes a component back onto the stack of the type it was requested as.
    void Recycle(vr::Component* compObj);

    bool disactiveObjAtRecycle = true;

private:
    vr::Component* PopLive(std::type_index key);
    template <class T> T* Handed(T* comp, std::type_index key) {
        comp->gameObject()->setActive(true);
        Remember(comp, key);
        return comp;
    }
    void Remember(vr::Component* comp, std::type_index key);

    std::unordered_map<std::type_index, std::vector<vr::Handle<vr::Component>>> m_Dict;
    // The type each handed-out component was requested as.
    std::unordered_map<uint64_t, std::type_index> m_Requested;
    std::unordered_set<uint64_t> m_Pooled; // components sitting on a stack
};
