/*
 * Calls an action when more than the current interval has passed since the last call, then waits
 * for a newly drawn interval.
 */
#include "game/util/RandomTimeAction.h"

#include "engine/core/Engine.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

RandomTimeAction::RandomTimeAction(float minInterval, float maxInterval, float initInterval, std::function<void()> action,
                                   float curTime)
    : minInterval(minInterval), maxInterval(maxInterval), m_CurInterval(initInterval), m_LastDoActionTime(curTime),
      m_Action(std::move(action)) {}

float RandomTimeAction::NextInterval() const {
    // The game's one seeded random source, so a run replays the same for a seed.
    if (vr::Engine* engine = vr::Engine::tryCurrent()) return engine->random().range(minInterval, maxInterval);
    return minInterval;
}

void RandomTimeAction::Update(float curTime) {
    // The comparison is strict: with an interval of 5, a difference of exactly 5 still waits.
    if (curTime - m_LastDoActionTime <= m_CurInterval) return;
    GameDebug::Log(StringFormat::Format("curTime:{0}  m_LastDoActionTime:{1}  m_CurInterval:{2}", curTime, m_LastDoActionTime,
                                        m_CurInterval));
    m_CurInterval = NextInterval();
    // Both fields change before the action runs, so an action that throws still waits out the new
    // interval. Lateness is not made up.
    m_LastDoActionTime = curTime;
    if (m_Action) m_Action();
}
