/*
 * Keeps a stack of screens and moves between them through a chain of callbacks that may spread
 * over many frames. A load finds or creates the display, then covers the screen, hides the display
 * below, loads, and uncovers; going back pops the top and reactivates the one below. A shared
 * Switch record goes along with a change, and its steps first check that it is still live, so one
 * that arrives after ReleaseAll does nothing. A popped display stays in m_Displays, where a later
 * load finds it again.
 */
#include "game/nav/ViewControllerNav.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "game/util/DoActionDelay.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(ViewControllerNav);

namespace {
constexpr float kStepPause = 0.01f;

// A callback that runs at most once, however often it is called.
std::function<void()> Once(std::function<void()> f) {
    auto slot = std::make_shared<std::function<void()>>(std::move(f));
    return [slot] {
        if (!*slot) return;
        // Moved out and emptied before the call, so a call from inside the function, or through
        // another copy of this callback, does nothing.
        auto run = std::move(*slot);
        *slot = nullptr;
        run();
    };
}

std::string NameOf(const ViewController* dc) { return dc ? dc->gameObject()->name() : std::string("null"); }
} // namespace

// The join record of one switch: both the loading phase and the display's own load must end
// before the display counts as loaded, whichever ends last.
struct ViewControllerNav::Switch {
    vr::Handle<ViewController> dc;
    // For a load, the top of the stack when it began; for going back, the display that returns.
    vr::Handle<ViewController> prePeek;
    // The value of m_Generation when the switch was made.
    int generation = 0;
    // Also set when there is no loading phase to wait for.
    bool animEnd = false;
    bool loadDCEnd = false;
    bool loaded = false;
    // Keeps one switch from lowering the running count twice.
    bool ended = false;
};

// ---- stack ----

ViewController* ViewControllerNav::GetPeek() const {
    // Entries whose display has been destroyed are passed over but left in place; Pop drops the
    // ones it meets.
    for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

ViewController* ViewControllerNav::Pop() {
    while (!m_Stack.empty()) {
        ViewController* top = m_Stack.back().get();
        m_Stack.pop_back();
        if (top) return top;
    }
    return nullptr;
}

void ViewControllerNav::MoveToTop(ViewController* dc) {
    auto it = std::find(m_Stack.begin(), m_Stack.end(), dc);
    if (it == m_Stack.end()) return;
    m_Stack.erase(it);
    m_Stack.emplace_back(dc);
}

void ViewControllerNav::Remove(ViewController* dc) {
    auto it = std::find(m_Stack.begin(), m_Stack.end(), dc);
    if (it != m_Stack.end()) m_Stack.erase(it);
}

int ViewControllerNav::GetIndex(const ViewController* dc) const {
    // A display that is not in the stack gives 0 as well, the same as the bottom entry.
    for (size_t i = 0; i < m_Stack.size(); ++i)
        if (m_Stack[i].get() == dc) return int(i);
    return 0;
}

void ViewControllerNav::Push(ViewController* dc) {
    // Keeps a display from being stacked twice: pushing B onto A, B, C gives A, C, B.
    if (std::find(m_Stack.begin(), m_Stack.end(), dc) != m_Stack.end()) MoveToTop(dc);
    else m_Stack.emplace_back(dc);
}

// Meant for a display just created: it skips the duplicate check that Push makes.
void ViewControllerNav::Adopt(ViewController* dc, std::string displayId) {
    dc->m_ViewId = std::move(displayId);
    m_Displays.emplace_back(dc);
    m_Stack.emplace_back(dc);
}

ViewController* ViewControllerNav::LoadDisplay(std::string_view typeName, bool showAnim) {
    const vr::TypeInfo* type = vr::TypeRegistry::instance().find(typeName);
    // The cast after addComponent relies on this check that the type derives from ViewController.
    if (!type || !type->factory || !type->isA(vr::typeOf<ViewController>())) {
        GameDebug::LogError("No display class named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    const std::string displayId = type->name;
    // Taken before the push, after which GetPeek would return the new display. Loading the display
    // already on top makes both the same.
    ViewController* prePeek = BeginLoad(displayId, showAnim);
    const std::string_view id = displayId;
    ViewController* dc = Find(type->type, &id);
    if (dc) {
        Push(dc);
    } else {
        vr::SceneObject* obj = vr::SceneObject::create(type->name, &transform());
        dc = static_cast<ViewController*>(obj->addComponent(*type));
        Adopt(dc, displayId);
    }
    FinishLoad(dc, prePeek, true, {});
    return dc;
}

ViewController* ViewControllerNav::Find(std::type_index type, const std::string_view* displayId) const {
    for (const auto& h : m_Displays) {
        ViewController* dc = h.get();
        // The type has to match exactly: a display of a derived class is not found under its base.
        if (!dc || std::type_index(typeid(*dc)) != type) continue; // a destroyed display is never handed out
        if (!displayId || dc->viewId() == *displayId) return dc;
    }
    return nullptr;
}

bool ViewControllerNav::Animated(const ViewController* dc) const {
    if (!dc || !UIChangeAnimation) return false;
    // Holds the choice made at the latest load of this id, so going back follows it too. The steps
    // ask again as they go, so an animation destroyed midway turns the rest of the switch
    // unanimated.
    auto it = m_PlayAnim.find(dc->viewId());
    return it != m_PlayAnim.end() && it->second;
}

bool ViewControllerNav::CanGoBack() const {
    const ViewController* peek = GetPeek();
    // GoBackToPreDC makes none of these checks itself.
    return !InSwitch() && peek && !peek->deletePreView && m_Stack.size() >= 2;
}

DoActionDelay* ViewControllerNav::GetDoActionDelay() {
    if (!_mDoActionDelay) {
        DoActionDelay* own = gameObject()->getComponent<DoActionDelay>();
        _mDoActionDelay = own ? own : gameObject()->addComponent<DoActionDelay>();
    }
    return _mDoActionDelay.get();
}

void ViewControllerNav::ReplaceUIChangeAnimation(ViewControllerLoadAnimation* animation) {
    ViewControllerLoadAnimation* old = UIChangeAnimation.get();
    // Phases still running on the old animation are ended by update, once their handles read null.
    if (old && old != animation) old->gameObject()->destroy();
    UIChangeAnimation = animation;
}

// ---- switch plumbing ----

ViewControllerNav::SwitchPtr ViewControllerNav::NewSwitch(ViewController* dc, ViewController* prePeek) {
    auto s = std::make_shared<Switch>();
    s->dc = dc;
    s->prePeek = prePeek;
    s->generation = m_Generation;
    // Lowered again by SwitchEnded, which a switch that stops early has to call too.
    ++m_RunningSwitches;
    return s;
}

// A switch made at generation 2 is dead once ReleaseAll raises the number to 3, so its late end
// cannot lower the count that was reset to zero.
bool ViewControllerNav::Live(const SwitchPtr& s) const { return s->generation == m_Generation && !s->ended; }

void ViewControllerNav::SwitchEnded(const SwitchPtr& s) {
    if (!Live(s)) return;
    s->ended = true;
    --m_RunningSwitches;
}

std::function<void()> ViewControllerNav::Step(const SwitchPtr& s, void (ViewControllerNav::*step)(const SwitchPtr&)) {
    vr::Handle<ViewControllerNav> self(this);
    // Liveness is checked when the callback fires, not when it is made. Holding `s` keeps the
    // record alive until then.
    return [self, s, step] {
        if (ViewControllerNav* nav = self.get(); nav && nav->Live(s)) (nav->*step)(s);
    };
}

void ViewControllerNav::Later(float seconds, std::function<void()> action) {
    GetDoActionDelay()->DelayDoAction(seconds, std::move(action));
}

// Starts one phase and sees that `then` runs at most once, whether set off by the phase itself, by
// a failed start, or by update finding the animation gone. Without an animation `then` runs before
// this returns. The result tells whether the phase started.
bool ViewControllerNav::PlayPhase(const char* what,
                                  const std::function<void(ViewControllerLoadAnimation&, std::function<void()>)>& phase,
                                  std::function<void()> then) {
    std::function<void()> fire = Once(std::move(then));
    ViewControllerLoadAnimation* anim = UIChangeAnimation.get();
    if (!anim) {
        fire();
        return false;
    }
    // Listed before the phase starts. An entry stays after its phase has ended; firing it later
    // does nothing, because Once has emptied it.
    m_PendingPhases.push_back({anim, std::make_shared<std::function<void()>>(fire)});
    if (vr::guarded(what, [&] { phase(*anim, fire); })) return true;
    fire(); // a phase that failed to start counts as ended
    return false;
}

void ViewControllerNav::update() {
    // A change animation destroyed mid-phase never calls back: its phase counts as ended.
    auto pending = std::move(m_PendingPhases);
    m_PendingPhases.clear();
    std::vector<std::function<void()>> gone;
    for (auto& p : pending) {
        if (!p.animation) gone.push_back(*p.once);
        else m_PendingPhases.push_back(std::move(p));
    }
    // Fired only after the list is rebuilt, since a callback may start another phase and add to
    // it.
    for (auto& fire : gone) fire();
}

// ---- load ----

ViewController* ViewControllerNav::BeginLoad(const std::string& displayId, bool showAnim) {
    vr::Log::info("toload  displayId:" + displayId);
    m_PlayAnim[displayId] = showAnim;
    return GetPeek();
}

void ViewControllerNav::FinishLoad(ViewController* dc, ViewController* prePeek, bool deletePreUI,
                                   const DisplayCallback& onInit) {
    // Set before onInit runs, so onInit can still change it.
    dc->deletePreView = deletePreUI;
    if (onInit) vr::guarded([dc] { return "onInit of " + NameOf(dc); }, [&] { onInit(dc); });
    OnDCToActive(NewSwitch(dc, prePeek));
}

void ViewControllerNav::OnDCToActive(const SwitchPtr& s) {
    ViewController* dc = s->dc.get();
    if (!dc) return SwitchEnded(s);
    // A display loaded again while marked loses its old content now; left to the timer, the
    // deletion could hit the content about to be loaded.
    DeleteIfMarked(dc);
    if (Animated(dc)) {
        PlayPhase(
            "PlayShowAnimation", [dc](ViewControllerLoadAnimation& a, auto end) { a.PlayShowAnimation(dc, end); },
            Step(s, &ViewControllerNav::OnShowAnimEnd));
        return;
    }
    Later(kStepPause, Step(s, &ViewControllerNav::OnShowAnimEnd));
}

void ViewControllerNav::OnShowAnimEnd(const SwitchPtr& s) {
    ViewController* dc = s->dc.get();
    if (!dc) return SwitchEnded(s);
    s->loadDCEnd = false;
    if (!Animated(dc)) {
        // With no loading phase, the display's own load alone decides when it counts as loaded.
        s->animEnd = true;
        return HideAndLoad(s);
    }
    s->animEnd = false;
    // Whichever ends last moves on. If the phase ends at 0.5 seconds and the load at 0.8,
    // OnLoadJoin finds animEnd set; the other way round, this callback finds loadDCEnd set.
    PlayPhase(
        "PlayInLoadingAnimation", [](ViewControllerLoadAnimation& a, auto end) { a.PlayInLoadingAnimation(end); },
        [self = vr::Handle<ViewControllerNav>(this), s] {
            s->animEnd = true;
            if (ViewControllerNav* nav = self.get(); nav && nav->Live(s) && s->loadDCEnd) nav->DidLoadDisplay(s);
        });
    // Timed from here, not from the end of the loading phase, so the phase and the load can run
    // side by side.
    Later(kStepPause, Step(s, &ViewControllerNav::HideAndLoad));
}

void ViewControllerNav::HideDisplay(ViewController* dc, const char* step) {
    // The hook and the listener are guarded separately, so OnDisplayClose still hears of a display
    // whose hook failed.
    vr::guarded([&] { return NameOf(dc) + " WillHideView (" + step + ")"; }, [dc] { dc->WillHideView(); });
    if (OnDisplayClose)
        vr::guarded([&] { return "OnDisplayClose of " + NameOf(dc); }, [&] { OnDisplayClose(dc); });
}

void ViewControllerNav::DeleteIfMarked(ViewController* dc) {
    if (!dc || !dc->toDelete) return;
    // Cleared before the hook, so a hook that fails or leads back here does not run twice for one
    // mark.
    dc->toDelete = false;
    dc->timer = 0;
    vr::guarded([dc] { return NameOf(dc) + " OnViewDelete"; }, [dc] { dc->OnViewDelete(); });
}

void ViewControllerNav::HideAndLoad(const SwitchPtr& s) {
    ViewController* dc = s->dc.get();
    if (!dc) return SwitchEnded(s);
    // With deletePreView off, the display below is neither hidden nor marked.
    if (ViewController* pre = s->prePeek.get(); pre && dc->deletePreView) {
        HideDisplay(pre, "covered");
        // A display loaded over itself is live again in a moment: it must not be deleted.
        if (pre != dc) {
            pre->toDelete = true;
            pre->timer = 0;
        }
    }
    vr::Log::info("pwillLoadDisplay :" + NameOf(dc));
    // A WillLoadView that fails may never call back, so its load counts as ended here and the
    // switch can finish. If it had called back before failing, `loaded` stops a second pass.
    if (!vr::guarded([dc] { return NameOf(dc) + " WillLoadView"; },
                     [&] { dc->WillLoadView([self = vr::Handle<ViewControllerNav>(this), s](ViewController*) {
                               if (ViewControllerNav* nav = self.get(); nav && nav->Live(s)) nav->OnLoadJoin(s);
                           }); }))
        OnLoadJoin(s);
}

void ViewControllerNav::OnLoadJoin(const SwitchPtr& s) {
    s->loadDCEnd = true;
    if (s->animEnd) DidLoadDisplay(s);
}

void ViewControllerNav::DidLoadDisplay(const SwitchPtr& s) {
    if (s->loaded) return; // a display that calls back twice loads once
    s->loaded = true;
    ViewController* dc = s->dc.get();
    if (!dc) return SwitchEnded(s);
    // Handed to the display and also called here on failure; Once lets just one of them through.
    auto next = Once(Step(s, &ViewControllerNav::OnDidLoadDisplayEnd));
    if (!vr::guarded([dc] { return NameOf(dc) + " OnDidLoadView"; }, [&] { dc->OnDidLoadView(next); })) next();
}

void ViewControllerNav::OnDidLoadDisplayEnd(const SwitchPtr& s) {
    if (Animated(s->dc.get())) {
        PlayPhase(
            "PlayHideAnimation", [](ViewControllerLoadAnimation& a, auto end) { a.PlayHideAnimation(end); },
            Step(s, &ViewControllerNav::OnLoadDCHideAnimEnd));
        return;
    }
    OnLoadDCHideAnimEnd(s);
}

void ViewControllerNav::OnLoadDCHideAnimEnd(const SwitchPtr& s) {
    // Ended before the last hook, so a display that starts another change from OnLoadedViewEnd
    // does so with this one no longer counted.
    SwitchEnded(s);
    if (ViewController* dc = s->dc.get())
        vr::guarded([dc] { return NameOf(dc) + " OnLoadedViewEnd"; }, [dc] { dc->OnLoadedViewEnd(); });
}

// ---- back ----

void ViewControllerNav::GoBackToPreDC() {
    // Popped first, so that GetPeek below gives the display to return to.
    ViewController* dc = Pop();
    if (!dc) return;
    HideDisplay(dc, "going back");
    // If the hide animation outlasts deleteDelayTime, the display's own update deletes its content
    // and clears the mark, and the call at the animation's end then does nothing.
    dc->toDelete = true;
    dc->timer = 0;
    OnDCToDisActive(dc, GetPeek());
}

void ViewControllerNav::OnDCToDisActive(ViewController* dc, ViewController* next) {
    GameDebug::Log("GoBackToPreDC OnDCToDisActive:" + NameOf(dc));
    // The roles are the reverse of a load: dc is leaving and prePeek comes back.
    SwitchPtr back = NewSwitch(dc, next);
    vr::Handle<ViewControllerNav> self(this);
    auto hidden = Once([self, back] {
        ViewControllerNav* nav = self.get();
        if (!nav || !nav->Live(back)) return;
        ViewController* left = back->dc.get();
        // May run at once and end this record. The display below does not depend on it, as
        // JustActiveDC makes a switch of its own.
        auto ended = [self, back] {
            if (ViewControllerNav* n = self.get(); n && n->Live(back)) {
                n->SwitchEnded(back);
                n->OnGoBackHideAnimEnd(back->dc);
            }
        };
        if (nav->Animated(left))
            nav->PlayPhase(
                "PlayHideAnimation", [](ViewControllerLoadAnimation& a, auto end) { a.PlayHideAnimation(end); }, ended);
        else ended();
        // The display below comes back without waiting for the animation.
        if (ViewController* below = back->prePeek.get(); below && left && left->deletePreView) nav->JustActiveDC(below);
    });
    if (!vr::guarded([dc] { return NameOf(dc) + " OnDidHideView"; }, [&] { dc->OnDidHideView(hidden); })) hidden();
}

void ViewControllerNav::OnGoBackHideAnimEnd(vr::Handle<ViewController> dc) {
    // The one deletion of a display left by going back (its mark is cleared, so the timer
    // does not delete it again).
    DeleteIfMarked(dc.get());
}

void ViewControllerNav::JustActiveDC(ViewController* dc) {
    // A shortened load: no cover, no loading phase and nothing to hide, so animEnd is set from the
    // start. OnDidLoadDisplayEnd still plays the hide phase if this display is animated.
    SwitchPtr s = NewSwitch(dc, nullptr);
    s->animEnd = true;
    // Still marked from when it was covered: deleted now, so its timer cannot delete it live.
    DeleteIfMarked(dc);
    if (!vr::guarded([dc] { return NameOf(dc) + " WillLoadView"; },
                     [&] { dc->WillLoadView([self = vr::Handle<ViewControllerNav>(this), s](ViewController*) {
                               if (ViewControllerNav* nav = self.get(); nav && nav->Live(s)) nav->OnLoadJoin(s);
                           }); }))
        OnLoadJoin(s);
}

// ---- release ----

void ViewControllerNav::ReleaseAll() {
    // Raised before any hook runs, so that callbacks of earlier switches are already dead when the
    // displays are torn down.
    ++m_Generation;
    m_RunningSwitches = 0;
    m_PendingPhases.clear();
    // Goes through a copy, since a hook may change m_Displays. The handle is tested again after
    // the hooks because they may destroy the display.
    for (const auto& h : std::vector(m_Displays)) {
        ViewController* dc = h.get();
        if (!dc) continue;
        HideDisplay(dc, "release");
        if (!h) continue;
        dc->OnDidHideView({});
        if (!h) continue;
        // Set so that DeleteIfMarked runs OnViewDelete even for a display that was not marked. The
        // display objects stay, and only the stack is emptied.
        dc->toDelete = true;
        DeleteIfMarked(dc);
    }
    m_Stack.clear();
    if (ViewControllerLoadAnimation* anim = UIChangeAnimation.get()) anim->gameObject()->destroy();
    UIChangeAnimation.reset();
}

void ViewControllerNav::onDestroy() {
    // Displays get no hide or delete hooks from here; ReleaseAll runs those.
    if (ViewControllerLoadAnimation* anim = UIChangeAnimation.get()) anim->gameObject()->destroy();
}
