/*
 * Switches a track object's parts off and on as a waker reports the player far or near. JoinTrack
 * has to run first, since it stores the root that RestParts works on. Resting records each part it
 * disables; waking enables those again and empties the list.
 */
#include "game/runner/TrackSleeper.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MovePathObj.h"
#include "game/runner/TrackWaker.h"

namespace {

template <class T, bool Derived = false>
void RestAll(vr::SceneObject& root, std::vector<vr::Handle<vr::Component>>& rested) {
    for (T* part : root.getComponentsInChildren<T, Derived>()) {
        if (!part->enabled()) continue;
        part->setEnabled(false);
        rested.emplace_back(part);
    }
}

} // namespace

void TrackSleeper::JoinTrack(vr::Component& self, float ahead, float behind) {
    // Set before the early return, so RestParts also works on an object that joins no waker.
    m_Root = self.gameObject();
    // Something carried along a path has no place of its own to rest at.
    if (self.gameObject()->getComponentInParent<MovePathObj>()) return;
    auto* controller = self.gameObject()->getComponentInParent<MBattleController>();
    // The position is read once, here; the object's edges do not follow it if it moves later.
    if (TrackWaker* waker = TrackWaker::Of(controller))
        waker->Join(self, *this, self.transform().position().z, ahead, behind);
}

bool TrackSleeper::Rests(const vr::Component& part) const {
    // The handle of a destroyed part yields null and so matches nothing.
    return std::any_of(m_RestingParts.begin(), m_RestingParts.end(),
                       [&](const vr::Handle<vr::Component>& p) { return p.get() == &part; });
}

void TrackSleeper::RestParts(bool rest) {
    vr::SceneObject* root = m_Root.get();
    // A missing root leaves m_Resting as it was, so the object never claims to rest without having
    // been switched off.
    if (rest == m_Resting || !root) return;
    m_Resting = rest;
    if (!rest) {
        for (auto& part : m_RestingParts)
            if (vr::Component* c = part.get()) c->setEnabled(true);
        m_RestingParts.clear();
        return;
    }
    RestAll<vr::Collider, true>(*root, m_RestingParts);
    RestAll<vr::Rigidbody>(*root, m_RestingParts);
    RestAll<vr::Animator>(*root, m_RestingParts);
}
