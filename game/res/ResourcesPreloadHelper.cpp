/*
 * StartPreload runs two routines side by side: one walks preloadResPaths across frames, the other
 * waits for a time computed up front and then fires the callback, with no link between them.
 * PreloadImmediately does its loading within the call instead. Both ways end in WarmUp, whose
 * copies DestroyLater removes.
 */
#include "game/res/ResourcesPreloadHelper.h"
#include "game/util/GameDebug.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"

VR_REGISTER_COMPONENT(ResourcesPreloadHelper);

void ResourcesPreloadHelper::Describe(vr::TypeBuilder<ResourcesPreloadHelper>& t) {
    t.field("preloadResPaths", &ResourcesPreloadHelper::preloadResPaths)
        .field("temImg", &ResourcesPreloadHelper::temImg);
    t.method("Callback", &ResourcesPreloadHelper::Callback);
}

void ResourcesPreloadHelper::StartPreload(std::function<void()> onEnd) {
    m_OnEnd = std::move(onEnd);
    startRoutine(PreloadRoutine());
    const float n = float(preloadResPaths.size());
    // Three paths give 3 * 1.0 + 3 * 0.1 = 3.3 seconds. An empty list gives a wait of zero, and
    // the callback is still called. The count is taken now, so paths added later do not lengthen
    // the wait.
    startRoutine(CallbackAfter(n * oneItemTime + n * oneItemInterval));
}

void ResourcesPreloadHelper::Callback() {
    if (m_OnEnd) m_OnEnd();
}

vr::Routine ResourcesPreloadHelper::CallbackAfter(float seconds) {
    co_await vr::realSeconds(seconds);
    Callback();
}

vr::Routine ResourcesPreloadHelper::PreloadRoutine() {
    for (size_t i = 0; i < preloadResPaths.size(); ++i) {
        // Copied because AddPreloadRes may grow the list while this routine is suspended, and a
        // reallocation would leave a reference dangling.
        const std::string path = preloadResPaths[i];
        auto pref = ResourceManager::Load<vr::Template>(path);
        co_await vr::nextFrame();
        if (!pref) {
            GameDebug::LogError("pref == null preloadResPaths[i]:" + path);
            continue;
        }
        GameDebug::Log("预加载：" + path);
        WarmUp(path, 1.0f);
        co_await vr::seconds(oneItemInterval);
    }
}

void ResourcesPreloadHelper::PreloadImmediately(const std::string& path) { PreloadImmediately(std::vector{path}); }

void ResourcesPreloadHelper::PreloadImmediately(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        if (!ResourceManager::Load<vr::Template>(path)) {
            GameDebug::LogError("pref == null paths[i]:" + path);
            continue;
        }
        GameDebug::Log("预加载：" + path);
        WarmUp(path, 0.4f);
    }
}

void ResourcesPreloadHelper::WarmUp(const std::string& path, float lifetime) {
    auto pref = ResourceManager::Load<vr::Template>(path);
    vr::guarded([&] { return "Preloading " + path; },
                [&] {
                    vr::SceneObject* copy = pref ? pref->instantiate(&transform()) : nullptr;
                    if (!copy) return;
                    copy->setActive(false);
                    startRoutine(DestroyLater(vr::Handle<vr::SceneObject>(copy), lifetime));
                });
}

vr::Routine ResourcesPreloadHelper::DestroyLater(vr::Handle<vr::SceneObject> copy, float seconds) {
    co_await vr::seconds(seconds);
    // The copy may be destroyed during the wait, for instance along with its parent, so the handle
    // is resolved only now.
    if (vr::SceneObject* go = copy.get()) go->destroy();
}

void ResourcesPreloadHelper::onDestroy() {
    if (vr::Component* img = temImg.get()) img->gameObject()->destroyNow();
    // Emptying the callback turns a later Callback into a no-op and releases whatever the function
    // had captured.
    m_OnEnd = nullptr;
}
