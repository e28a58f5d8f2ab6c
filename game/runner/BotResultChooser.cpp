/*
 * Each frame the component lifts its finger when nothing waits for a press, then ticks a behaviour
 * tree whose notice branch comes before its choice branch. A branch tests the screen, waits out a
 * look and then touches one button. ChoiceOpen also spots a new result screen and clears the
 * per-screen flags, which in turn decide the look's length and the button NextChoice names.
 * TouchChoice works on the screen ChoiceOpen stored, so that test has to come first.
 */
#include "game/runner/BotResultChooser.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/ResultSceneUI.h"
#include "game/nav/NoticePanel.h"
#include "game/runner/BotButtonTapAction.h"
#include "game/runner/BotCondition.h"
#include "game/runner/BotLookAction.h"
#include "game/sdk/DemoAdPanel.h"
#include "game/util/LaunchOptions.h"
#include "game/util/SelectorNode.h"
#include "game/util/SequenceNode.h"
#include "game/util/ZBehaviourTree.h"

VR_REGISTER_COMPONENT(BotResultChooser);

namespace {
// The bot's looks are drawn from a stream of their own, so they leave the game's random as it was.
constexpr uint32_t lookStream = 0x9E3779B9u;
} // namespace

// Constructors and destructor are defined here because the header only forward-declares
// ZBehaviourTree, and the unique_ptr needs the full type to delete it.
BotResultChooser::BotResultChooser() = default;
// Copies the component base alone. The tree's lambdas hold `this`, so a copy must build its own
// tree in start.
BotResultChooser::BotResultChooser(const BotResultChooser& other) : vr::Component(other) {}
BotResultChooser::~BotResultChooser() = default;

BotResultChooser* BotResultChooser::Ensure() {
    if (auto* found = vr::Engine::current().scene().findObjectOfType<BotResultChooser>(true)) return found;
    vr::SceneObject* o = vr::SceneObject::create("BotResultChooser");
    o->setPersistent(true);
    return o->addComponent<BotResultChooser>();
}

void BotResultChooser::start() {
    // The same run seed gives the same sequence of look lengths.
    m_Random.setSeed(LaunchOptions::instance().seed ^ lookStream);
    BuildTree();
}

// The selector tries its branches in the order they are added, so the notice has to be added
// before the choice.
void BotResultChooser::BuildTree() {
    m_Tree = std::make_unique<ZBehaviourTree>("BotResultChooser");
    ZBehaviourTree& tree = *m_Tree;
    auto root = std::make_shared<SelectorNode>(tree);
    auto branch = [&](const char* key, std::function<bool()> test, std::function<bool()> touch) {
        auto seq = std::make_shared<SequenceNode>(tree);
        seq->setKey(key);
        seq->AddConditionNode(std::make_shared<BotCondition>(tree, std::string(key) + "?", std::move(test)));
        seq->AddChildNode(std::make_shared<BotLookAction>(tree, [this] { return LookFrames(); }));
        seq->AddChildNode(std::make_shared<BotButtonTapAction>(tree, m_Finger, std::move(touch)));
        root->AddChildNode(seq);
    };
    // A notice over the screen is read and closed first; an advert is waited out (neither
    // branch holds while one shows).
    branch("notice", [this] { return NoticeShown(); }, [this] { return TouchNoticeConfirm(); });
    branch("choose", [this] { return ChoiceOpen(); }, [this] { return TouchChoice(); });
    tree.SetRootNode(root);
}

void BotResultChooser::update() {
    // Nothing to press: the finger is up (a tap cut short by an advert leaves it down).
    if (!NoticeShown() && !ChoiceOpen()) m_Finger.Lift();
    // One tick a frame, which is what lets LookFrames give its lengths in frames.
    if (m_Tree) m_Tree->Update(1);
}

void BotResultChooser::onDisable() { m_Finger.Lift(); }

// Only over an open result screen: while a level runs, no frame walks the scene for a notice.
bool BotResultChooser::NoticeShown() const {
    if (!OpenScreen()) return false;
    const auto* notice = vr::Engine::current().scene().findObjectOfType<NoticePanel>();
    return notice && notice->isShowingNotice();
}

// Null unless the latest result screen exists, is active in the hierarchy and still takes a
// choice.
MResultUIViewController* BotResultChooser::OpenScreen() const {
    MResultUIViewController* screen = MResultUIViewController::Latest();
    return screen && screen->gameObject()->activeInHierarchy() && screen->takesChoice() ? screen : nullptr;
}

// More than a query: it stores the open screen in m_Screen for TouchChoice and starts the flags
// afresh when the screen is another one than before.
bool BotResultChooser::ChoiceOpen() {
    MResultUIViewController* screen = OpenScreen();
    if (!screen || DemoAdPanel::OpenCount() > 0 || NoticeShown()) return false;
    if (screen != m_Screen.get()) {
        m_Screen = screen;
        m_Looked = m_TriedBonus = m_TriedSkip = false;
    }
    return true;
}

// Both branches share m_Looked, so a look at a notice can use up the long first look. The first
// draw starts from 48 frames, later ones from 30.
int BotResultChooser::LookFrames() {
    const bool first = !m_Looked;
    m_Looked = true;
    return first ? m_Random.range(firstLookMin, firstLookMax + 1) : m_Random.range(lookMin, lookMax + 1);
}

// A win gives Bonus until it was tried or taken, then Next; a loss gives Skip, then Again. A
// screen without data counts as a loss.
BotResultChooser::Choice BotResultChooser::NextChoice(const MResultUIViewController& screen) const {
    const bool win = screen.data() && screen.data()->win;
    if (win) return m_TriedBonus || screen.bonusTaken() ? Choice::Next : Choice::Bonus;
    return m_TriedSkip ? Choice::Again : Choice::Skip;
}

bool BotResultChooser::TouchChoice() {
    MResultUIViewController* screen = m_Screen.get();
    const ResultSceneUI* panel = screen ? screen->panel() : nullptr;
    if (!panel) return false;
    // Indexed by Choice, so the order must match the enum: Skip is 2 and picks "OnClickSkip". The
    // strings must equal the method names stored in the buttons' calls, spelling included.
    static constexpr std::string_view methods[] = {"OnClickAdMulti", "OnClicNext", "OnClickSkip", "OnClickAnotherGame"};
    Choice choice = NextChoice(*screen);
    vr::Button* button = ButtonCalling(*panel->gameObject(), methods[int(choice)]);
    if (!button && choice == Choice::Bonus) { // no bonus on offer: go on
        m_TriedBonus = true;
        choice = Choice::Next;
        button = ButtonCalling(*panel->gameObject(), methods[int(choice)]);
    }
    // A choice's flag is set only after the finger went down, so a button that is covered for now
    // leaves the same choice to be tried again.
    if (!Touch(button)) return false;
    if (choice == Choice::Bonus) m_TriedBonus = true;
    if (choice == Choice::Skip) m_TriedSkip = true;
    return true;
}

bool BotResultChooser::TouchNoticeConfirm() {
    const auto* notice = vr::Engine::current().scene().findObjectOfType<NoticePanel>();
    return notice && Touch(ButtonCalling(*notice->gameObject(), "OnClickConfirm"));
}

// Finds a button by what its click does rather than by its object's name; the first match wins,
// and null means none can be pressed.
vr::Button* BotResultChooser::ButtonCalling(const vr::SceneObject& root, std::string_view method) {
    for (vr::Button* button : root.getComponentsInChildren<vr::Button>())
        if (button->isInteractable())
            for (const vr::PersistentCall& call : button->onClick.persistentCalls)
                if (call.method == method) return button;
    return nullptr;
}

// Down at the middle of the button, when nothing covers it there.
bool BotResultChooser::Touch(vr::Button* button) {
    const vr::RectTransform* rect = button ? button->gameObject()->getComponent<vr::RectTransform>() : nullptr;
    if (!rect) return false;
    const vr::Canvas* canvas = button->gameObject()->getComponentInParent<vr::Canvas>();
    const vr::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    // The middle is the mean of the four corners after projection, each weighing a quarter:
    // corners at x 100, 100, 300 and 300 give 200.
    vr::Vector2 middle(0.f);
    for (const vr::Vector3& corner : rect->worldCorners())
        middle += vr::RectTransformUtility::worldToScreenPoint(camera, corner) * 0.25f;
    // The press must land on the button's own object; with a panel in front the target differs,
    // and the finger stays as it was.
    if (BotFinger::PressTargetAt(middle) != button->gameObject()) return false;
    m_Finger.Press(middle);
    ++m_Taps;
    return true;
}
