/*
 * Turns the level's path and entities into distances and offsets a route can be planned on. Scan
 * samples points and right directions along the path first, because Collect measures each object
 * against those samples, and then sorts the objects by track distance. Refresh later drops
 * vanished objects and rereads only the sideways offset of those that move. A world point is
 * placed by taking its nearest sample and projecting what is left onto that sample's forward and
 * right directions.
 */
#include "game/runner/BotTrackView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Path.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PickupEntity.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/ResultTrigger.h"
#include "game/runner/SelectDoor.h"
#include "game/runner/SpringPlateEntity.h"
#include "game/runner/TrackSleeper.h"
#include "game/runner/TripEntity.h"
#include "game/runner/WallEntity.h"

namespace {

using Kind = BotTrackObject::Kind;

// The kind of meeting an entity is; false for what the bot need not steer about (the boss
// stands across the whole lane, finish steps and stations span it too).
bool KindOf(ViewEntity* e, Kind& kind, bool& moves) {
    moves = false;
    // The first cast that fits decides the kind, so the order matters for a class that fits
    // several. A ResultTrigger counts as a pit only when it is not a win.
    if (dynamic_cast<PickupEntity*>(e))
        kind = Kind::Pickup;
    else if (dynamic_cast<SelectDoor*>(e))
        kind = Kind::Door;
    else if (dynamic_cast<WallEntity*>(e))
        kind = Kind::Wall;
    else if (auto* r = dynamic_cast<ResultTrigger*>(e); r && !r->win)
        kind = Kind::Pit;
    else if (dynamic_cast<JumpTriggerEntity*>(e) || dynamic_cast<SpringPlateEntity*>(e))
        kind = Kind::Jump;
    else if (dynamic_cast<TripEntity*>(e))
        kind = Kind::Trip;
    else if (dynamic_cast<BossEntity*>(e))
        return false;
    else if (auto* enemy = dynamic_cast<EnemyEntity*>(e)) {
        // A boss has already returned false above, so it is not taken for an ordinary enemy.
        kind = Kind::Enemy;
        moves = enemy->moveHorizontal;
    } else if (auto* block = dynamic_cast<BlockEntity*>(e)) {
        kind = Kind::Block;
        moves = block->movable;
    } else
        return false;
    return true;
}

// Half extents of one collider along two world directions, and its world centre.
bool Extents(const vr::Collider& c, vr::Vector3 right, vr::Vector3 forward, vr::Vector3& centre, float& alongRight,
             float& alongForward) {
    const vr::Transform& t = c.gameObject()->transform();
    // Absolute, so a mirrored object with a negative scale still gets positive extents.
    const vr::Vector3 scale = glm::abs(t.lossyScale());
    vr::Vector3 half;
    if (const auto* box = dynamic_cast<const vr::BoxCollider*>(&c))
        half = box->size() * 0.5f;
    else if (const auto* sphere = dynamic_cast<const vr::SphereCollider*>(&c))
        half = vr::Vector3(sphere->radius());
    else if (const auto* capsule = dynamic_cast<const vr::CapsuleCollider*>(&c)) {
        half = vr::Vector3(capsule->radius());
        // Along its own axis a capsule reaches half its height, but never less than its radius:
        // height 2 and radius 0.5 give 1, height 0.6 gives 0.5.
        half[capsule->direction()] = std::max(capsule->radius(), capsule->height() * 0.5f);
    } else
        return false;
    centre = t.transformPoint(c.center());
    const vr::Vector3 axes[3] = {t.right() * half.x * scale.x, t.up() * half.y * scale.y,
                                 t.forward() * half.z * scale.z};
    alongRight = alongForward = 0;
    // Adding the projections of the three half axes gives the reach of a turned box. Half sizes 1
    // and 0.5 turned 45 degrees about the vertical reach 0.71 + 0.35 = 1.06 to the right.
    for (const vr::Vector3& a : axes) {
        alongRight += std::abs(glm::dot(a, right));
        alongForward += std::abs(glm::dot(a, forward));
    }
    return true;
}

} // namespace

bool BotTrackView::Scan(const MBattleController& controller) {
    // Cleared before the checks, so a failed scan leaves nothing of an earlier track and scanned()
    // turns false.
    m_Points.clear();
    m_Rights.clear();
    m_Objects.clear();
    const PlayerEntity* player = controller.me();
    const vr::PathMover* mover = player ? player->pathMover() : nullptr;
    const MBattle3DScene* scene = controller.mBattle3DScene();
    if (!mover || mover->path().empty() || mover->path().length() <= 0 || !scene) return false;
    Sample(mover->path());
    Collect(*scene->gameObject());
    return true;
}

void BotTrackView::Sample(const vr::Path& path) {
    // Rounded up, plus one for the start: a 10.2 m path gives 22 samples, the last one clamped
    // from 10.5 to the path's end.
    const int n = static_cast<int>(std::ceil(path.length() / sampleStep)) + 1;
    for (int i = 0; i < n; ++i) {
        const float s = std::min(path.length(), i * sampleStep);
        const vr::Vector3 t = path.tangentAt(s);
        vr::Vector3 right(t.z, 0, -t.x); // left-handed, y up: +z forward has +x to its right
        const float len = glm::length(right);
        m_Points.push_back(path.pointAt(s));
        // The direction is flat, so slopes do not tilt it. A vertical tangent has no sideways
        // part, and +x stands in to avoid dividing by zero.
        m_Rights.push_back(len > 1e-6f ? right / len : vr::Vector3(1, 0, 0));
    }
}

void BotTrackView::Collect(const vr::SceneObject& root) {
    for (ViewEntity* e : root.getComponentsInChildren<ViewEntity, true>()) {
        BotTrackObject o;
        if (!KindOf(e, o.kind, o.moves)) continue;
        // Set before Measure, which reads the entity to see whether it is a sleeper.
        o.entity = e;
        Measure(*e->gameObject(), o);
        m_Objects.push_back(o);
    }
    // Stable, so objects at equal distance keep the order they were found in. Refresh leaves `s`
    // alone, so the order holds after it.
    std::stable_sort(m_Objects.begin(), m_Objects.end(),
                     [](const BotTrackObject& a, const BotTrackObject& b) { return a.s < b.s; });
}

void BotTrackView::Measure(const vr::SceneObject& object, BotTrackObject& out) const {
    std::vector<vr::Collider*> colliders = object.getComponentsDerived<vr::Collider>();
    // Child colliders count only when the object has none of its own.
    if (colliders.empty()) colliders = object.getComponentsInChildren<vr::Collider, true>();
    // All the object's colliders are measured in the frame of this one sample, even where the
    // track bends.
    const int i = NearestSample(object.transform().position(), 0, static_cast<int>(m_Points.size()));
    const vr::Vector3 right = m_Rights[i];
    const vr::Vector3 forward(-right.z, 0, right.x);
    float minR = 0, maxR = 0, minF = 0, maxF = 0;
    bool any = false;
    const vr::Vector3 origin = m_Points[i];
    // A track object resting far from the player still has the shape it will have.
    const auto* sleeper = dynamic_cast<const TrackSleeper*>(out.entity.get());
    for (const vr::Collider* c : colliders) {
        vr::Vector3 centre;
        float r = 0, f = 0;
        const bool live = c->isActiveAndEnabled() || (sleeper && sleeper->Rests(*c));
        if (!live || !Extents(*c, right, forward, centre, r, f)) continue;
        const float cr = glm::dot(centre - origin, right), cf = glm::dot(centre - origin, forward);
        // The first live collider sets the bounds outright; a minimum taken with the initial 0
        // would stretch the box to the sample point.
        minR = any ? std::min(minR, cr - r) : cr - r;
        maxR = any ? std::max(maxR, cr + r) : cr + r;
        minF = any ? std::min(minF, cf - f) : cf - f;
        maxF = any ? std::max(maxF, cf + f) : cf + f;
        any = true;
    }
    if (!any) {
        // No shape to read: a point the size of a pickup.
        Locate(object.transform().position(), out.s, out.lateral);
        return;
    }
    // At sample 40, bounds of -1 and 2 along the track give s = 20 + 0.5 = 20.5 and a half depth
    // of 1.5.
    out.s = i * sampleStep + (minF + maxF) * 0.5f;
    out.lateral = (minR + maxR) * 0.5f;
    out.halfWidth = (maxR - minR) * 0.5f;
    out.halfDepth = (maxF - minF) * 0.5f;
}

void BotTrackView::Refresh() {
    std::erase_if(m_Objects, [](const BotTrackObject& o) { return !o.entity; });
    for (BotTrackObject& o : m_Objects)
        if (o.moves) {
            // The new distance is thrown away. The old one serves as the hint, so a nearby stretch
            // of a winding track is not mistaken for the object's own.
            float s = 0;
            Locate(o.entity->transform().position(), s, o.lateral, &o.s);
        }
}

// Searches the half-open range [from, to) by distance on the ground plane, ignoring height; on a
// tie the earlier sample wins.
int BotTrackView::NearestSample(vr::Vector3 world, int from, int to) const {
    int best = from;
    float bestD = std::numeric_limits<float>::max();
    for (int i = from; i < to; ++i) {
        const vr::Vector3 d = world - m_Points[i];
        const float sq = d.x * d.x + d.z * d.z;
        if (sq < bestD) {
            bestD = sq;
            best = i;
        }
    }
    return best;
}

void BotTrackView::Locate(vr::Vector3 world, float& s, float& lateral, const float* hint) const {
    if (m_Points.empty()) {
        s = lateral = 0;
        return;
    }
    const int n = static_cast<int>(m_Points.size());
    constexpr int window = static_cast<int>(10 / sampleStep);
    const int at = hint ? static_cast<int>(*hint / sampleStep) : 0;
    // A hint of 30 m is sample 60, so samples 40 to 80 are searched. The clamps keep at least one
    // sample in range even for a hint beyond either end.
    const int i = hint ? NearestSample(world, std::clamp(at - window, 0, n - 1), std::clamp(at + window + 1, 1, n))
                       : NearestSample(world, 0, n);
    const vr::Vector3 right = m_Rights[i];
    const vr::Vector3 forward(-right.z, 0, right.x);
    const vr::Vector3 d = world - m_Points[i];
    s = i * sampleStep + glm::dot(d, forward);
    lateral = glm::dot(d, right);
}
