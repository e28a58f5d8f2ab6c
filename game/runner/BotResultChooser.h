#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "game/runner/BotFinger.h"

namespace vr {
class Button;
class SceneObject;
} // namespace vr
class MResultUIViewController;
class ZBehaviourTree;

// The bot's hand on the result screen, beside the bot that plays the levels (which goes with
// each level's HUD). After a look of a human-like, seeded while it closes a failure notice,
// waits out an advert and taps the screen's buttons with its own finger: on a win the ×10
// bonus once, then next; on a loss skip, then again when the skip did not pay. Its decisions
// are a behaviour tree ticked once a frame, like the level bot's.
class BotResultChooser : public vr::Component {
    VR_COMPONENT(BotResultChooser, vr::Component)
public:
    // Frames of a look (60 a second): the first at a new screen, then before each later tap.
    static constexpr int firstLookMin = 48, firstLookMax = 96;
    static constexpr int lookMin = 30, lookMax = 60;

    BotResultChooser();
    BotResultChooser(const BotResultChooser& other);
    ~BotResultChooser() override;

    // The run's chooser, made once on an object of its own that outlives every level.
    static BotResultChooser* Ensure();

    // What the tree asks.
    bool NoticeShown() const;
    // A result screen waits for a choice, with nothing (an advert, a notice) over it.
    bool ChoiceOpen();
    // What the tree does. A look's length, drawn from the bot's own random (seeded by the
    // run's seed, apart from the game's).
    int LookFrames();
    // Puts the finger down on the notice's confirm, or on the button of the screen's next
    // choice; false when no such button can be pressed there now.
    bool TouchNoticeConfirm();
    bool TouchChoice();
    BotFinger& finger() { return m_Finger; }

    int taps() const { return m_Taps; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    enum class Choice { Bonus, Next, Skip, Again };
    void BuildTree();
    MResultUIViewController* OpenScreen() const;
    Choice NextChoice(const MResultUIViewController& screen) const;
    bool Touch(vr::Button* button);
    // The shown, interactable button below `root` whose click calls `method`.
    static vr::Button* ButtonCalling(const vr::SceneObject& root, std::string_view method);

    std::unique_ptr<ZBehaviourTree> m_Tree;
    vr::Random m_Random;
    BotFinger m_Finger;
    vr::Handle<MResultUIViewController> m_Screen;
    bool m_Looked = false;
    bool m_TriedBonus = false;
    bool m_TriedSkip = false;
    int m_Taps = 0;
};
