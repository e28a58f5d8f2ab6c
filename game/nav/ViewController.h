#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ViewControllerNav;

// One screen of the game. It sits on its own empty object and builds its interface in the
// hooks its navigation stack calls; a hook may finish frames later by calling what it was given.
class ViewController : public vr::Component {
    VR_COMPONENT(ViewController, vr::Component)
public:
    using LoadEnd = std::function<void(ViewController*)>;
    using Callback = std::function<void()>;

    static void Describe(vr::TypeBuilder<ViewController>& t);

    // When this display becomes active the one below is hidden and marked for deletion; when
    // it is left by going back, the one below is activated again.
    bool deletePreView = true;
    // Marked for deletion: OnViewDelete follows once `timer` passes `deleteDelayTime`.
    bool toDelete = false;
    float deleteDelayTime = 0.4f;
    float timer = 0;

    const std::string& viewId() const { return m_ViewId; }

    // Loads or refreshes the content; calls onEnd(this) when done (the base: at once).
    virtual void WillLoadView(LoadEnd onEnd);
    virtual void WillHideView() {}
    virtual void DidLoadView() {}
    virtual void DidHideView() {}
    virtual void OnLoadedViewEnd() {}
    // Destroys the panels the display made. May run more than once over a display's life;
    // the display object itself stays.
    virtual void OnViewDelete() {}

    // DidLoadView (a failure logged), then initEnd.
    void OnDidLoadView(const Callback& initEnd);
    // DidHideView (a failure logged), then onEnd.
    void OnDidHideView(const Callback& onEnd);
    // The nearest stack on this object or above it (live).
    ViewControllerNav* parentNav() const;
    void RemoveFromNav();

protected:
    void update() override;

private:
    friend class ViewControllerNav;
    std::string m_ViewId;
};
