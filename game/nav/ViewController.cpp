/*
 * Supplies a screen's default behaviour. Loading ends at once, the load and hide hooks run guarded
 * so that the callback after them still comes when they fail, and update deletes the content of a
 * marked screen after a delay.
 */
#include "game/nav/ViewController.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/nav/ViewControllerNav.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(ViewController);

void ViewController::Describe(vr::TypeBuilder<ViewController>& t) {
    t.field("deletePreView", &ViewController::deletePreView).field("deleteDelayTime", &ViewController::deleteDelayTime);
}

void ViewController::WillLoadView(LoadEnd onEnd) {
    if (onEnd) onEnd(this);
}

void ViewController::OnDidLoadView(const Callback& initEnd) {
    timer = 0;
    vr::guarded([this] { return describe() + " DidLoadView"; }, [this] { DidLoadView(); });
    if (initEnd) initEnd();
}

void ViewController::OnDidHideView(const Callback& onEnd) {
    vr::guarded([this] { return describe() + " DidHideView"; }, [this] { DidHideView(); });
    if (onEnd) onEnd();
}

ViewControllerNav* ViewController::parentNav() const { return gameObject()->getComponentInParent<ViewControllerNav>(); }

void ViewController::RemoveFromNav() {
    if (ViewControllerNav* nav = parentNav()) nav->Remove(this);
}

void ViewController::update() {
    if (!toDelete) return;
    timer += vr::Time::deltaTime();
    // With a delay of 0.4 and frames of 0.25 seconds, the first frame gives 0.25 and waits; the
    // second gives 0.5 and deletes.
    if (timer <= deleteDelayTime) return;
    timer = 0;
    GameDebug::Log(gameObject()->name() + " OnDelete");
    // Cleared before the hook, so a hook that fails is not run again on the next frame.
    toDelete = false;
    vr::guarded([this] { return describe() + " OnViewDelete"; }, [this] { OnViewDelete(); });
}
