#include "game/res/ObjectPool.h"
#include "game/util/GameDebug.h"

#include "game/res/ObjectKey.h"

VR_REGISTER_COMPONENT(ObjectPool);

vr::Component* ObjectPool::PopLive(std::type_index key) {
    auto& stack = m_Dict[key];
    while (!stack.empty()) {
        vr::Component* comp = stack.back().get();
        m_Pooled.erase(ObjectKey(stack.back().id()));
        stack.pop_back();
        if (comp) return comp; // destroyed while pooled: skip it
    }
    return nullptr;
}

void ObjectPool::Remember(vr::Component* comp, std::type_index key) {
    m_Requested.insert_or_assign(ObjectKey(comp->id()), key);
}

void ObjectPool::Recycle(vr::Component* compObj) {
    if (!compObj || !compObj->alive() || !m_Pooled.insert(ObjectKey(compObj->id())).second) return;
    // Back onto the stack it was requested from, so a base-type request finds it again.
    const auto requested = m_Requested.find(ObjectKey(compObj->id()));
    const std::type_index key = requested != m_Requested.end() ? requested->second : std::type_index(typeid(*compObj));
    if (requested != m_Requested.end()) m_Requested.erase(requested);
    if (disactiveObjAtRecycle) compObj->gameObject()->setActive(false);
    auto stack = m_Dict.find(key);
    if (stack == m_Dict.end()) {
        // Not from this pool: say so, but keep it under its own type rather than lose it.
        GameDebug::LogError("type:" + compObj->type().name + "  has not gen cache");
        stack = m_Dict.emplace(key, std::vector<vr::Handle<vr::Component>>{}).first;
    }
    stack->second.emplace_back(compObj);
}
