#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Warms templates up by making one copy of each and throwing it away: spread over frames
// with a completion callback, or all at once.
class ResourcesPreloadHelper : public vr::Component {
    VR_COMPONENT(ResourcesPreloadHelper, vr::Component)

public:
    static constexpr float oneItemTime = 1.0f;
    static constexpr float oneItemInterval = 0.1f;

    static void Describe(vr::TypeBuilder<ResourcesPreloadHelper>& t);

    void AddPreloadRes(std::string path) { preloadResPaths.push_back(std::move(path)); }
    // Loads one path per frame (0.1 s apart); calls onEnd after 1.1 s per path, finished or not.
    void StartPreload(std::function<void()> onEnd);
    void Callback();
    void PreloadImmediately(const std::string& path);
    void PreloadImmediately(const std::vector<std::string>& paths);

    std::vector<std::string> preloadResPaths;
    vr::Handle<vr::Component> temImg; // the scene's placeholder image; goes with this helper

protected:
    void onDestroy() override;

private:
    vr::Routine PreloadRoutine();
    vr::Routine CallbackAfter(float seconds);
    // A copy under this object, deactivated at once and destroyed `lifetime` seconds later.
    void WarmUp(const std::string& path, float lifetime);
    vr::Routine DestroyLater(vr::Handle<vr::SceneObject> copy, float seconds);

    std::function<void()> m_OnEnd;
};
