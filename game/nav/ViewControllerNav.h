#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/nav/ViewController.h"
#include "game/nav/ViewControllerLoadAnimation.h"

class DoActionDelay;

// The navigation stack: creates displays, switches between them through a fixed chain of
// hooks (cover, load, loaded, uncover, done) and deletes the ones left behind after a delay.
// Every hook, callback and animation call is guarded: a failure is logged and the switch goes
// on as if it had completed. Each switch keeps its own join record, so switches may overlap.
class ViewControllerNav : public vr::Component {
    VR_COMPONENT(ViewControllerNav, vr::Component)
public:
    using DisplayCallback = std::function<void(ViewController*)>;

    ViewControllerNav() = default;
    // A copy starts with no displays and no switches of its own.
    ViewControllerNav(const ViewControllerNav& other) : vr::Component(other) {}

    // Played around switches; set and replaced by the stack's owners.
    vr::Handle<ViewControllerLoadAnimation> UIChangeAnimation;
    // Called whenever the stack hides a display.
    DisplayCallback OnDisplayClose;

    template <class T>
    T* LoadDisplay() {
        return LoadDisplay<T>({}, true, {}, true);
    }
    template <class T>
    T* LoadDisplay(bool showAnim) {
        return LoadDisplay<T>({}, showAnim, {}, true);
    }
    template <class T>
    T* LoadDisplay(std::function<void(T*)> onInit, bool deletePreUI) {
        return LoadDisplay<T>({}, true, std::move(onInit), deletePreUI);
    }
    // Creates the display (or takes the one it made before under that id), puts it on top and
    // starts the switch to it; returns it at once, before it has loaded.
    template <class T>
    T* LoadDisplay(std::string displayId, bool showAnim, std::function<void(T*)> onInit, bool DeletePreUI) {
        if (displayId.empty()) displayId = T::staticTypeName();
        ViewController* prePeek = BeginLoad(displayId, showAnim);
        T* dc = FindDisplay<T>(displayId);
        if (!dc) dc = CreateDisplay<T>(displayId, {});
        else Push(dc);
        DisplayCallback init;
        if (onInit) init = [onInit = std::move(onInit)](ViewController* v) { onInit(static_cast<T*>(v)); };
        FinishLoad(dc, prePeek, DeletePreUI, init);
        return dc;
    }
    // A new display on an object named after T under the stack, pushed on top; onInit is not
    // called here.
    template <class T>
    T* CreateDisplay(std::string displayId, std::function<void(T*)> onInit) {
        (void)onInit;
        vr::SceneObject* obj = vr::SceneObject::create(T::staticTypeName(), &transform());
        T* dc = obj->addComponent<T>();
        Adopt(dc, std::move(displayId));
        return dc;
    }
    // The first live display this stack made of exactly type T (not a subclass) and that id.
    template <class T>
    T* FindDisplay(std::string_view displayId) const {
        return static_cast<T*>(Find(typeid(T), &displayId));
    }
    template <class T>
    T* FindDisplay() const {
        return static_cast<T*>(Find(typeid(T), nullptr));
    }
    // LoadDisplay<T>(showAnim) for a display class known only by its registered name, so a
    // module can open displays of modules it does not link. Null, with an error, when no
    // concrete display class has that name.
    ViewController* LoadDisplay(std::string_view typeName, bool showAnim);

    ViewController* GetPeek() const;
    ViewController* Pop();
    void MoveToTop(ViewController* dc);
    void Remove(ViewController* dc);
    // Position in the stack; 0 when absent (panels sort by it).
    int GetIndex(const ViewController* dc) const;
    int StackCount() const { return int(m_Stack.size()); }
    // Leaves the top display and returns to the one below. Nothing on an empty stack.
    void GoBackToPreDC();
    // Hides and deletes every display and destroys the change animation's object.
    void ReleaseAll();
    // Sets the change animation, destroying the object of the one it replaces.
    void ReplaceUIChangeAnimation(ViewControllerLoadAnimation* animation);

    // A switch or a return is still running its chain.
    bool InSwitch() const { return m_RunningSwitches > 0; }
    // The top display was loaded keeping the one below (deletePreUI false), so going back
    // returns to a display that is still there, and nothing is switching.
    bool CanGoBack() const;

    // The stack's own delay scheduler, attached to its object on first use.
    DoActionDelay* GetDoActionDelay();

protected:
    void update() override;
    void onDestroy() override;

private:
    struct Switch;
    using SwitchPtr = std::shared_ptr<Switch>;
    // One animation phase in flight: ends as soon as its animation is gone, if not before.
    struct PendingPhase {
        vr::Handle<ViewControllerLoadAnimation> animation;
        std::shared_ptr<std::function<void()>> once;
    };

    ViewController* BeginLoad(const std::string& displayId, bool showAnim);
    void FinishLoad(ViewController* dc, ViewController* prePeek, bool deletePreUI, const DisplayCallback& onInit);
    void Adopt(ViewController* dc, std::string displayId);
    void Push(ViewController* dc);
    ViewController* Find(std::type_index type, const std::string_view* displayId) const;
    bool Animated(const ViewController* dc) const;

    void OnDCToActive(const SwitchPtr& s);
    void OnShowAnimEnd(const SwitchPtr& s);
    void HideAndLoad(const SwitchPtr& s);
    void OnLoadJoin(const SwitchPtr& s);
    void DidLoadDisplay(const SwitchPtr& s);
    void OnDidLoadDisplayEnd(const SwitchPtr& s);
    void OnLoadDCHideAnimEnd(const SwitchPtr& s);
    void OnDCToDisActive(ViewController* dc, ViewController* next);
    void OnGoBackHideAnimEnd(vr::Handle<ViewController> dc);
    void JustActiveDC(ViewController* dc);
    void HideDisplay(ViewController* dc, const char* step);
    void DeleteIfMarked(ViewController* dc);
    void SwitchEnded(const SwitchPtr& s);

    // Runs `phase` on the change animation with a callback that fires once, when the
    // animation calls back or is found gone.
    bool PlayPhase(const char* what, const std::function<void(ViewControllerLoadAnimation&, std::function<void()>)>& phase,
                   std::function<void()> then);
    void Later(float seconds, std::function<void()> action);
    // Wraps a step so it runs only while this stack lives and the switch was not released.
    std::function<void()> Step(const SwitchPtr& s, void (ViewControllerNav::*step)(const SwitchPtr&));
    SwitchPtr NewSwitch(ViewController* dc, ViewController* prePeek);
    bool Live(const SwitchPtr& s) const;

    std::vector<vr::Handle<ViewController>> m_Displays;
    std::vector<vr::Handle<ViewController>> m_Stack;
    std::map<std::string, bool, std::less<>> m_PlayAnim;
    std::vector<PendingPhase> m_PendingPhases;
    vr::Handle<DoActionDelay> _mDoActionDelay;
    int m_RunningSwitches = 0;
    // Bumped by ReleaseAll: switches begun before it stop where they are.
    int m_Generation = 0;
};
