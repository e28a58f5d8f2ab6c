/*
 * Tells track objects when the player enters or leaves their stretch of z. Join stores an entry
 * and files its index in two lists, each sorted by one edge. Each frame update hands the player's
 * last and new z to Cross, which picks the entries with an edge in between, and Apply decides near
 * or far. Until a player is first seen, entries are only collected; that frame then applies them
 * all. Entries are not removed or reordered, which keeps the indices valid.
 */
#include "game/runner/TrackWaker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackSleeper.h"

VR_REGISTER_COMPONENT(TrackWaker);

TrackWaker* TrackWaker::Of(MBattleController* controller) {
    if (!controller) return nullptr;
    vr::SceneObject* host = controller->gameObject();
    auto* waker = host->getComponent<TrackWaker>();
    if (!waker) waker = host->addComponent<TrackWaker>();
    waker->m_Controller = controller;
    return waker;
}

void TrackWaker::Join(vr::Component& owner, TrackSleeper& sleeper, float z, float ahead, float behind) {
    const int index = static_cast<int>(m_Entries.size());
    // An object at z 100 with 30 ahead and 10 behind is near from z 70 to z 110. The entry must be
    // stored before Insert, which reads the edge through the index.
    m_Entries.push_back({vr::Handle<vr::Component>(&owner), &sleeper, z - ahead, z + behind});
    Insert(m_ByWake, &Entry::wakeZ, index);
    Insert(m_BySleep, &Entry::sleepZ, index);
    // A late joiner is judged at once, because an edge the player has already passed would not be
    // crossed again.
    if (m_Settled) Apply(m_Entries.back(), m_PlayerZ);
}

void TrackWaker::Insert(std::vector<int>& order, Edge edge, int index) {
    const float at = m_Entries[index].*edge;
    // Keeps the list sorted by edge, as the binary search in Cross requires; equal edges stay in
    // order of joining.
    order.insert(std::upper_bound(order.begin(), order.end(), at,
                                  [&](float z, int i) { return z < m_Entries[i].*edge; }),
                 index);
}

size_t TrackWaker::resting() const {
    return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                             [](const Entry& e) { return e.owner && !e.near; }));
}

PlayerEntity* TrackWaker::Player() const {
    const MBattleController* controller = m_Controller.get();
    return controller ? controller->me() : nullptr;
}

void TrackWaker::update() {
    const PlayerEntity* player = Player();
    if (!player) return;
    const float z = player->transform().position().z;
    if (!m_Settled) {
        m_Settled = true;
        for (Entry& e : m_Entries) Apply(e, z);
    } else if (z != m_PlayerZ) {
        Cross(m_ByWake, &Entry::wakeZ, m_PlayerZ, z);
        Cross(m_BySleep, &Entry::sleepZ, m_PlayerZ, z);
    }
    m_PlayerZ = z;
}

void TrackWaker::Cross(const std::vector<int>& order, Edge edge, float from, float to) {
    const float lo = std::min(from, to), hi = std::max(from, to);
    // Both ends count, because an object is still near on its edge: a player going from 110 to 111
    // must rest the one whose sleepZ is 110. A leap from 60 to 120 over a stretch of 70 to 110
    // visits the entry twice, but both visits judge it at 120, so nothing is reported.
    auto it = std::lower_bound(order.begin(), order.end(), lo, [&](int i, float z) { return m_Entries[i].*edge < z; });
    for (; it != order.end() && m_Entries[*it].*edge <= hi; ++it) Apply(m_Entries[*it], to);
}

void TrackWaker::Apply(Entry& e, float playerZ) {
    const bool near = playerZ >= e.wakeZ && playerZ <= e.sleepZ;
    // The owner is checked before the raw sleeper pointer is used, since the sleeper dies with it.
    if (near == e.near || !e.owner) return;
    e.near = near;
    e.sleeper->OnPlayerNear(near);
}
