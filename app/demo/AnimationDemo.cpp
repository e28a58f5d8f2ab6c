/*
 * Keeps the animation demo moving and reports its state. start sets the figure running and begins
 * the banner's fade, which then restarts itself from its own completion callback. Footsteps and
 * the path's end arrive through the two methods registered by name, and lateUpdate copies the
 * counters and progress into the report every frame.
 */
#include "app/demo/AnimationDemo.h"

#include "engine/animation/Animator.h"
#include "engine/animation/PathMover.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/anim/NumShow.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(AnimationDemo);

void AnimationDemo::Describe(vr::TypeBuilder<AnimationDemo>& t) {
    t.field("banner", &AnimationDemo::banner);
    t.field("progressBar", &AnimationDemo::progressBar);
    t.field("uiTools", &AnimationDemo::uiTools);
    t.field("stepCounter", &AnimationDemo::stepCounter);
    t.method("OnFootstep", &AnimationDemo::OnFootstep);
    t.method("OnPathEnd", &AnimationDemo::OnPathEnd);
}

void AnimationDemo::start() {
    if (auto* animator = gameObject()->getComponent<vr::Animator>()) animator->setBool("Running", true);
    // Starts the counter from 0 but hands its own prefix and suffix back to it, so those set in
    // the scene survive.
    if (stepCounter) stepCounter->Init(0, stepCounter->prefix, stepCounter->suffix, 0);
    FadeBanner(0.25f);
}

// Each finished fade starts the opposite one: after 0.25 comes 1, after 1 comes 0.25, one second
// each. The chain ends when the tools, the banner or this component are gone.
void AnimationDemo::FadeBanner(float alpha) {
    if (!uiTools || !banner) return;
    const vr::Handle<AnimationDemo> self(this);
    uiTools->UIAlpha(banner.get(), alpha, 1.f, [self, alpha] {
        if (!self) return;
        ++self->m_Fades;
        self->FadeBanner(alpha < 0.5f ? 1.f : 0.25f);
    });
}

void AnimationDemo::OnFootstep() {
    ++m_Footsteps;
    // Every tenth step the counter runs up by ten, one per frame.
    if (stepCounter && m_Footsteps % 10 == 0) stepCounter->num(m_Footsteps);
}

void AnimationDemo::OnPathEnd() {
    ++m_PathEnds;
    if (auto* animator = gameObject()->getComponent<vr::Animator>()) animator->setBool("Running", false);
}

// The mover, animator, bar and counter are all optional here; a missing one reports 0 or an empty
// string, so the report keeps the same keys.
void AnimationDemo::lateUpdate() {
    auto* mover = gameObject()->getComponent<vr::PathMover>();
    auto* animator = gameObject()->getComponent<vr::Animator>();
    const float progress = mover ? mover->progress() : 0.f;
    if (progressBar) progressBar->setFillAmount(progress);
    auto& report = vr::Engine::current().report()["animation"];
    report["pathProgress"] = progress;
    report["distance"] = mover ? mover->distanceTravelled() : 0.f;
    report["pathLength"] = mover ? mover->path().length() : 0.f;
    report["footsteps"] = m_Footsteps;
    report["pathEnds"] = m_PathEnds;
    report["state"] = animator ? animator->currentStateName() : "";
    report["uiFades"] = m_Fades;
    report["stepCounterShown"] = stepCounter && stepCounter->m_NumText ? stepCounter->m_NumText->text() : "";
}
