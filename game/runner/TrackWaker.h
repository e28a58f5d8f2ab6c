#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MBattleController;
class PlayerEntity;
class TrackSleeper;

// Wakes the track objects the player nears and rests those it is far from again, by distance
// along the track (world z, not the camera), so a headless run wakes the same objects at the
// same frames. Only the objects whose edge the player crossed since the last frame are looked
// at. Lives on the level controller's object, added on first use; without a player nothing
// rests.
class TrackWaker : public vr::Component {
    VR_COMPONENT(TrackWaker, vr::Component)
public:
    TrackWaker() = default;
    // A copy starts with no objects of its own.
    TrackWaker(const TrackWaker& other) : vr::Component(other) {}

    // The waker of `controller`'s level, made on first use; null without a controller.
    static TrackWaker* Of(MBattleController* controller);

    // `sleeper` (a component of `owner`, standing at track position `z`) is near while the
    // player is at most `ahead` before it and `behind` past it; it hears each change, and
    // at once if it starts far.
    void Join(vr::Component& owner, TrackSleeper& sleeper, float z, float ahead, float behind);
    size_t joined() const { return m_Entries.size(); }
    size_t resting() const;

protected:
    void update() override;

private:
    struct Entry {
        vr::Handle<vr::Component> owner;
        TrackSleeper* sleeper = nullptr; // lives as long as owner
        float wakeZ = 0, sleepZ = 0;
        bool near = true;
    };

    using Edge = float Entry::*;

    PlayerEntity* Player() const;
    void Apply(Entry& e, float playerZ);
    void Insert(std::vector<int>& order, Edge edge, int index);
    // Every object in `order` whose `edge` lies between the player's last and new position.
    void Cross(const std::vector<int>& order, Edge edge, float from, float to);

    vr::Handle<MBattleController> m_Controller;
    std::vector<Entry> m_Entries;
    // Entry indices by wake edge and by rest edge.
    std::vector<int> m_ByWake, m_BySleep;
    bool m_Settled = false;
    float m_PlayerZ = 0;
};
