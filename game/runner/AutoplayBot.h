#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/runner/BotFinger.h"
#include "game/runner/BotPlanner.h"
#include "game/runner/BotTrackView.h"

class JoyPadDesktopInput;
class JoyPadEvent;
class MBattleController;
class PlayerEntity;
class ZBehaviourTree;

// Plays a level with no person: starts it with a drag on the touch pad, steers with the same
// drags a finger makes for the best route through what lies ahead (good items and the better
// door, around bad items, walls and trips, over pits by the jump pads), and presses attack
// where the HUD offers it (the boss, the hammer). Its decisions are a behaviour tree ticked
// once a frame; it reads the screen and the level as a player sees them and acts only through
// input, so it is deterministic with the game. `idle` only starts the level, to prove that
// every run ends without a player.
class AutoplayBot : public vr::Component {
    VR_COMPONENT(AutoplayBot, vr::Component)
public:
    // Seconds on the home state before the first drag, as a player looks first.
    static constexpr int homeFrames = 60;
    // Frames holding the hammer before the strike.
    static constexpr int grabFrames = 20;

    AutoplayBot();
    AutoplayBot(const AutoplayBot& other);
    ~AutoplayBot() override;
    static void Describe(vr::TypeBuilder<AutoplayBot>& t);

    // Only starts the level; also set by --autoplay-idle.
    bool idle = false;
    // Plays badly (see BotPlanner::bad); also set by --autoplay-bad.
    bool bad = false;

    // What the tree asks.
    bool WaitingToStart();
    bool LevelRunning();
    bool AttackWanted();
    // What the tree does.
    // Puts the finger down on the pad, or on the start button when `orStart`; false when no
    // point of the screen takes it.
    bool Touch(bool orStart);
    void SteerFrame();
    void TapAttack();
    BotFinger& finger() { return m_Finger; }

    MBattleController* controller();
    PlayerEntity* player();
    int taps() const { return m_Taps; }
    int touches() const { return m_Touches; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void BuildTree();
    void Count(const char* what);
    JoyPadEvent* PadUnderFinger() const;
    // The desktop input whose attack the HUD sets while it offers the attack, found once.
    JoyPadDesktopInput* desktop();
    // The sideways offset of the finger this frame, in screen pixels, to bring the player
    // towards `target`.
    float FingerStep(const PlayerEntity& player, float target, const JoyPadEvent& pad) const;
    float Target(PlayerEntity& player);

    std::unique_ptr<ZBehaviourTree> m_Tree;
    vr::Handle<MBattleController> m_Controller;
    vr::Handle<JoyPadDesktopInput> m_Desktop;
    BotFinger m_Finger;
    BotTrackView m_View;
    BotPlanner m_Planner;
    float m_Target = 0;
    long long m_Frames = 0;
    int m_GrabFrames = 0;
    int m_TouchCooldown = 0;
    int m_Taps = 0, m_Touches = 0;
};
