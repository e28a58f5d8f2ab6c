#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/nav/ViewControllerLoadAnimation.h"
#include "game/nav/ViewControllerNav.h"

namespace navtest {

// Everything the displays and the animation did, in order ("Home.WillLoadView", "anim.show").
struct Journal {
    std::vector<std::string> lines;
    std::set<std::string> throwing; // "Home.DidLoadView" throws when reached
    void note(const std::string& line) {
        lines.push_back(line);
        if (throwing.count(line)) throw std::runtime_error("hook failed: " + line);
    }
    int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    // Lines without the animation's, for order checks of the displays alone.
    std::vector<std::string> displays() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind("anim.", 0) != 0) out.push_back(l);
        return out;
    }
    static inline Journal* current = nullptr;
};

// A display that notes every hook; with `holdLoad` its WillLoadView finishes only when the test
// says so.
class RecordingDisplay : public ViewController {
    VR_COMPONENT(RecordingDisplay, ViewController)
public:
    bool holdLoad = false;
    LoadEnd heldLoad;

    void WillLoadView(LoadEnd onEnd) override {
        note("WillLoadView");
        if (holdLoad) heldLoad = std::move(onEnd);
        else ViewController::WillLoadView(std::move(onEnd));
    }
    void WillHideView() override { note("WillHideView"); }
    void DidLoadView() override { note("DidLoadView"); }
    void DidHideView() override { note("DidHideView"); }
    void OnLoadedViewEnd() override { note("OnLoadedViewEnd"); }
    void OnViewDelete() override { note("OnViewDelete"); }
    void FinishLoad() {
        auto end = std::move(heldLoad);
        if (end) end(this);
    }

protected:
    void note(const std::string& hook) { Journal::current->note(gameObject()->name() + "." + hook); }
};

class Home : public RecordingDisplay {
    VR_COMPONENT(Home, RecordingDisplay)
};
class Levels : public RecordingDisplay {
    VR_COMPONENT(Levels, RecordingDisplay)
};
class Settings : public RecordingDisplay {
    VR_COMPONENT(Settings, RecordingDisplay)
};
// A subclass of Home: never found as a Home.
class SpecialHome : public Home {
    VR_COMPONENT(SpecialHome, Home)
};

// A change animation whose phases end when the test ends them (or at once with `autoEnd`).
class ManualAnimation : public ViewControllerLoadAnimation {
    VR_COMPONENT(ManualAnimation, ViewControllerLoadAnimation)
public:
    bool autoEnd = false;
    std::vector<Callback> show, loading, hide;

    // Ends every pending call of the phase.
    static void End(std::vector<Callback>& phase) {
        auto calls = std::move(phase);
        phase.clear();
        for (auto& c : calls) c();
    }

protected:
    void _PlayShowAnim(ViewController*, Callback onEnd) override { Start("anim.show", show, std::move(onEnd)); }
    void _PlayInLoadingAnim(Callback onEnd) override { Start("anim.loading", loading, std::move(onEnd)); }
    void _PlayHideAnim(Callback onEnd) override { Start("anim.hide", hide, std::move(onEnd)); }

private:
    void Start(const char* what, std::vector<Callback>& phase, Callback onEnd) {
        Journal::current->note(what);
        if (autoEnd) onEnd();
        else phase.push_back(std::move(onEnd));
    }
};

class NavTest : public ::testing::Test {
protected:
    vr::Engine engine;
    Journal journal;
    ViewControllerNav* nav = nullptr;
    std::vector<std::string> closed;

    void SetUp() override {
        Journal::current = &journal;
        engine.frame();
        nav = vr::SceneObject::create("DisplayControllerRoot")->addComponent<ViewControllerNav>();
        nav->OnDisplayClose = [this](ViewController* dc) { closed.push_back(dc->gameObject()->name()); };
    }
    void TearDown() override { Journal::current = nullptr; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    ManualAnimation* addAnimation(bool autoEnd = false) {
        auto* anim = vr::SceneObject::create("Change")->addComponent<ManualAnimation>();
        anim->autoEnd = autoEnd;
        nav->UIChangeAnimation = anim;
        return anim;
    }
    // Loads without animation and lets the switch finish.
    template <class T>
    T* settle(bool deletePreUI = true) {
        T* dc = nav->LoadDisplay<T>({}, false, {}, deletePreUI);
        frames(3);
        return dc;
    }
};

} // namespace navtest
