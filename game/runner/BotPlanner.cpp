#include "game/runner/BotPlanner.h"

#include <algorithm>
#include <cmath>

#include "game/runner/BotWorth.h"
#include "game/runner/PlayerEntity.h"

namespace {
// A strip change costs a hair, so among equal routes the steadiest wins; a little more the
// later it comes, so the player moves early rather than at the last moment.
constexpr float moveCost = 0.001f;
// Leaning to the lane's middle by a hair keeps room for what comes next.
constexpr float sideCost = 0.0001f;
// Margins on the overlap test: good things must surely be met, bad ones surely missed.
constexpr float goodMargin = -0.1f;
constexpr float badMargin = 0.15f;
} // namespace

void BotPlanner::Reset(const Where& where) {
    m_Range = std::max(0.f, where.range);
    m_Lanes = std::max(1, static_cast<int>(std::round(2 * m_Range / laneStep)) + 1);
    m_LaneWidth = m_Lanes > 1 ? 2 * m_Range / (m_Lanes - 1) : 0.f;
    m_Slices = static_cast<int>(horizon / sliceStep);
    const float perSlice = lateralSpeed * sliceStep / std::max(where.speed, 0.5f);
    m_Reach = std::max(1, static_cast<int>(std::round(perSlice / std::max(m_LaneWidth, 1e-3f))));
    const size_t cells = static_cast<size_t>(m_Slices) * m_Lanes;
    m_Reward.assign(cells, 0.f);
    m_Pad.assign(cells, 0);
    m_Value.assign(cells + m_Lanes, 0.f);
    m_Next.assign(cells, 0);
    m_Busy.assign(m_Slices, 0);
}

float BotPlanner::Worth(const BotTrackObject& o, const PlayerEntity& player, float seconds) const {
    const float worth = BotWorth::Of(o, player, seconds);
    const bool choice = o.kind == BotTrackObject::Kind::Pickup || o.kind == BotTrackObject::Kind::Door;
    return bad && choice ? -worth : worth;
}

void BotPlanner::Mark(const BotTrackObject& o, const PlayerEntity& player, const Where& where) {
    const float front = o.s - o.halfDepth - where.s;
    if (o.s + o.halfDepth < where.s || front > horizon || BotWorth::Spent(o)) return;
    const int n = std::clamp(static_cast<int>(std::round(front / sliceStep)), 0, m_Slices - 1);
    const bool pad = o.kind == BotTrackObject::Kind::Jump;
    const float worth = pad ? 0.f : Worth(o, player, std::max(0.f, front) / std::max(where.speed, 0.5f));
    if (!pad && worth == 0) return;
    const float reach = o.halfWidth + where.radius + (pad ? 0.f : worth > 0 ? goodMargin : badMargin);
    // What hurts stands in the way until the player is past its back: no stepping in beside it.
    const float back = o.s + o.halfDepth + where.radius - where.s;
    const int last = worth < 0 && Blocks(o) ? std::clamp(static_cast<int>(std::round(back / sliceStep)), n, m_Slices - 1) : n;
    for (int m = n; m <= last; ++m) {
        m_Busy[m] = 1;
        for (int k = 0; k < m_Lanes; ++k) {
            if (std::abs(LaneX(k) - o.lateral) >= reach) continue;
            if (pad)
                m_Pad[Index(m, k)] = 1;
            else
                m_Reward[Index(m, k)] += worth;
        }
    }
}

bool BotPlanner::Blocks(const BotTrackObject& o) {
    using Kind = BotTrackObject::Kind;
    return o.kind == Kind::Wall || o.kind == Kind::Block || o.kind == Kind::Enemy;
}

void BotPlanner::Solve(int jumpSlices) {
    for (int n = m_Slices - 1; n >= 0; --n)
        for (int k = 0; k < m_Lanes; ++k) {
            const int i = Index(n, k);
            // On a pad the player flies: it lands jumpSlices on, having steered meanwhile.
            const bool flies = m_Pad[i] != 0;
            const int to = flies ? std::min(m_Slices, n + jumpSlices) : n + 1;
            const int reach = flies ? m_Reach * jumpSlices : m_Reach;
            const float stepCost = moveCost * (1.f + float(n) / float(m_Slices));
            float best = -1e30f;
            int bestJ = k;
            for (int j = std::max(0, k - reach); j <= std::min(m_Lanes - 1, k + reach); ++j) {
                const float v = m_Value[Index(to, j)] - stepCost * std::abs(j - k);
                if (v > best || (v == best && std::abs(j - k) < std::abs(bestJ - k))) {
                    best = v;
                    bestJ = j;
                }
            }
            m_Next[i] = bestJ;
            m_Value[i] = m_Reward[i] - sideCost * std::abs(LaneX(k)) + best;
        }
}

void BotPlanner::Trace(int startLane, int jumpSlices) {
    m_Route.assign(m_Slices, LaneX(startLane));
    int k = startLane;
    for (int n = 0; n < m_Slices;) {
        const int i = Index(n, k);
        const int j = m_Next[i];
        const int to = m_Pad[i] ? std::min(m_Slices, n + jumpSlices) : n + 1;
        for (int m = n; m < to; ++m)
            m_Route[m] = LaneX(k) + (LaneX(j) - LaneX(k)) * float(m - n) / float(to - n);
        n = to;
        k = j;
    }
}

float BotPlanner::Plan(const std::vector<BotTrackObject>& objects, const PlayerEntity& player, const Where& where) {
    Reset(where);
    for (const BotTrackObject& o : objects)
        Mark(o, player, where);
    const float seconds = player.status() == PlayerEntity::Status_Sick ? weakJumpSeconds : jumpSeconds;
    const int jumpSlices = std::max(1, static_cast<int>(std::round(seconds * where.speed / sliceStep)));
    Solve(jumpSlices);
    const int start = m_LaneWidth > 0
                          ? std::clamp(static_cast<int>(std::round((where.x + m_Range) / m_LaneWidth)), 0, m_Lanes - 1)
                          : 0;
    Trace(start, jumpSlices);
    // A moment ahead, unless something is met sooner: the place to be when it is met.
    const int lead = std::clamp(static_cast<int>(std::round(leadSeconds * where.speed / sliceStep)), 1, m_Slices - 1);
    for (int n = 1; n < lead; ++n)
        if (m_Busy[n]) return m_Route[n];
    return m_Route[lead];
}
