/*
 * Gen pops the latest returned object or else instantiates the template, and Recycle moves an
 * object from the handed-out map to the idle stack. The set inactiveKeys mirrors the ids on that
 * stack, so the two must change together.
 */
#include "game/res/Pool.h"
#include "game/util/GameDebug.h"

#include "engine/core/Log.h"
#include "game/res/ObjectKey.h"

VR_REGISTER_COMPONENT(Pool);

vr::SceneObject* Pool::Gen() {
    vr::SceneObject* go = nullptr;
    while (!go && !inactiveStack.empty()) {
        go = inactiveStack.back().get();
        // The stored id is used because the handle may already resolve to null.
        inactiveKeys.erase(ObjectKey(inactiveStack.back().id()));
        inactiveStack.pop_back();
    }
    if (!go) {
        if (!m_Template) {
            GameDebug::LogError("Pool on " + describe() + " has no template");
            return nullptr;
        }
        go = m_Template->instantiate(&transform());
        if (!go) return nullptr;
        go->transform().setLocalPosition(vr::Vector3(0.f));
    }
    go->setActive(true);
    activeSet[ObjectKey(go->id())] = vr::Handle<vr::SceneObject>(go);
    return go;
}

void Pool::Recycle(vr::SceneObject* go) {
    if (!go || !go->alive()) return;
    const uint64_t key = ObjectKey(go->id());
    // A failed insert stops a second return here, before the object could be stacked twice and
    // handed to two callers.
    if (!inactiveKeys.insert(key).second) return;
    activeSet.erase(key);
    inactiveStack.emplace_back(go);
    go->setActive(false);
}

void Pool::Clear() {
    for (auto& [key, handle] : activeSet)
        if (vr::SceneObject* go = handle.get()) go->destroy();
    activeSet.clear();
}
