/*
 * Turns the pad, the buttons and the desktop keys into calls on the steering listener, and shows
 * what the level's controller reports. Input goes out through m_MUiListener; events come back
 * through the IMBattleController methods; time and health are polled from the controller in
 * update. The pad steers until OnTriggerBoss, after which ShowAttack hands control to the attack
 * button and its key. Callbacks given to other objects hold a handle to the HUD and do nothing
 * once it is gone.
 */
#include "game/runner/MBattleMainUI.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/anim/SpriteNum.h"
#include "game/battle/BattleAttackBtn.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/BattleTipsCtrl.h"
#include "game/battle/BattleUIArrow.h"
#include "game/battle/GameTipsCtrl.h"
#include "game/nav/ViewControllerNav.h"
#include "game/runner/BossEntity.h"
#include "game/runner/FeverProgressUI.h"
#include "game/runner/IMBattleUI.h"
#include "game/runner/IMBattleUiViewController.h"
#include "game/runner/JoyPad.h"
#include "game/runner/JoyPadDesktopInput.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleUIWidgetInfoCtrl.h"
#include "game/runner/NumShowToast.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/StartButton.h"
#include "game/sdk/AnalyticsLog.h"
#include "game/shell/Game.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MBattleMainUI);

// Copies the described fields only. The listener, the tips control, the frame count and the last
// shown values keep their defaults, so a copy finds its own tips control in awake and writes its
// texts afresh.
MBattleMainUI::MBattleMainUI(const MBattleMainUI& other)
    : BattleMainUI(other), gameTimeText(other.gameTimeText), joyPad(other.joyPad), startButton(other.startButton),
      tipsText(other.tipsText), battleAttackBtn(other.battleAttackBtn), finger(other.finger), uiText(other.uiText),
      feverProgressUI(other.feverProgressUI), addNumToast(other.addNumToast), minusNumToast(other.minusNumToast),
      healthValueText(other.healthValueText), m_UIArrows(other.m_UIArrows) {}

void MBattleMainUI::Describe(vr::TypeBuilder<MBattleMainUI>& t) {
    t.field("gameTimeText", &MBattleMainUI::gameTimeText)
        .field("joyPad", &MBattleMainUI::joyPad)
        .field("startButton", &MBattleMainUI::startButton)
        .field("tipsText", &MBattleMainUI::tipsText)
        .field("battleAttackBtn", &MBattleMainUI::battleAttackBtn)
        .field("finger", &MBattleMainUI::finger)
        .field("uiText", &MBattleMainUI::uiText)
        .field("feverProgressUI", &MBattleMainUI::feverProgressUI)
        .field("addNumToast", &MBattleMainUI::addNumToast)
        .field("minusNumToast", &MBattleMainUI::minusNumToast)
        .field("healthValueText", &MBattleMainUI::healthValueText)
        .field("m_UIArrows", &MBattleMainUI::m_UIArrows)
        .method("OnClickStart", &MBattleMainUI::OnClickStart)
        .method("OnClickAttack", &MBattleMainUI::OnClickAttack)
        .method("OnClickSkill", &MBattleMainUI::OnClickSkill)
        .method("OnClickPause", &MBattleMainUI::OnClickPause)
        .method("OnClickShop", &MBattleMainUI::OnClickShop);
}

// Accepts null, so callers can pass an unset handle straight in, and leaves an object alone when
// it is already in the wanted state.
void MBattleMainUI::SetActive(vr::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->setActive(on);
}

void MBattleMainUI::awake() {
    BattleMainUI::awake();
    m_TipsCtrl = gameObject()->getComponentInChildren<BattleTipsCtrl, true>(true);
    // The lambdas below keep this handle instead of a bare pointer, because a button may call them
    // after the HUD has been destroyed.
    const vr::Handle<MBattleMainUI> self(this);
    if (BattleAttackBtn* attack = battleAttackBtn.get())
        attack->onClick = [self] {
            if (MBattleMainUI* hud = self.get()) hud->OnClickAttack();
        };
    // The touch counts only in the home view; once the battle view is showing, a late touch must
    // not start the level again.
    if (StartButton* start = startButton.get())
        start->m_OnTouch = [self] {
            if (MBattleMainUI* hud = self.get(); hud && !hud->showingBattle()) hud->OnClickStart();
        };
    if (vr::SceneObject* hand = finger.get()) hand->setActive(false);
    ShowAttack(false);
    SetActive(uiText.get(), false);
}

// A listener that is not an IMBattleUI leaves m_MUiListener null, and steering and attacks are
// then dropped. The pointer is neither owned nor tracked, so the listener has to stay alive while
// it is set here.
void MBattleMainUI::uiListener(IBattleMainUI* listener) {
    BattleMainUI::uiListener(listener);
    m_MUiListener = dynamic_cast<IMBattleUI*>(listener);
}

MBattleController* MBattleMainUI::mBattleController() const {
    return dynamic_cast<MBattleController*>(battleController());
}

MBattleUIWidgetInfoCtrl* MBattleMainUI::widgetInfoCtrl() const {
    return dynamic_cast<MBattleUIWidgetInfoCtrl*>(m_BattleWidgetInfoController.get());
}

void MBattleMainUI::Init(BattleController* controller) {
    BattleMainUI::Init(controller);
    const MBattleController* runner = mBattleController();
    // A limit of 0 means an untimed level and hides the timer. The limit is remembered unclamped,
    // so RefreshTime writes nothing until the second changes; a limit of 120 first shows as 99.
    if (SpriteNum* timer = gameTimeText.get()) {
        const int limit = runner ? runner->timeLeft() : 0;
        SetActive(timer, limit > 0);
        if (limit > 0) timer->ShowValue(TimerValue(limit));
        m_ShownTime = limit;
    }
    // The tips are asked for by position: level 1 passes 0.
    if (GameTipsCtrl* tips = tipsText.get()) tips->SetTips(level() - 1);
    if (FeverProgressUI* fever = feverProgressUI.get()) fever->Init(controller);
    SetActive(addNumToast.get(), false);
    SetActive(minusNumToast.get(), false);
}

void MBattleMainUI::start() {
    BattleMainUI::start();
    const vr::Handle<MBattleMainUI> self(this);
    // The pad reports to the HUD, not straight to the listener, because OnMove may first have to
    // start the level.
    if (JoyPad* pad = joyPad.get()) {
        pad->onMove = [self](vr::Vector2 v) {
            if (MBattleMainUI* hud = self.get()) hud->OnMove(v);
        };
        pad->onStop = [self](vr::Vector2 v) {
            if (MBattleMainUI* hud = self.get()) hud->OnStop(v);
        };
        pad->onStay = [self](vr::Vector2 p) {
            if (MBattleMainUI* hud = self.get()) hud->OnStay(p);
        };
    }
}

void MBattleMainUI::OnClickStart() {
    // The base's start would also switch the music; the level's start does that here.
    auto* scene = gameObject()->getComponentInParent<BattleSceneViewController, true>();
    MBattleController* controller = mBattleController();
    // A missing scene display is no obstacle, so a HUD used outside one can still start. A missing
    // controller or a failed build refuses the start and leaves the home view as it is.
    if (!controller || (scene && scene->buildFailed())) {
        GameDebug::LogError("Start refused: the level was not built");
        return;
    }
    controller->GameStart();
    ShowBattle();
    // Puts the number up at once instead of waiting up to five frames for update to do it.
    RefreshHealth();
}

void MBattleMainUI::OnMove(vr::Vector2 vec) {
    const MBattleController* controller = mBattleController();
    // The first drag starts the level, and the same vector is still passed on below, so that
    // movement is not lost.
    if (controller && !controller->GameStarted()) OnClickStart();
    if (IMBattleUI* listener = m_MUiListener) listener->OnOptMove(vec);
}

void MBattleMainUI::OnStay(vr::Vector2 pos) {
    if (IMBattleUI* listener = m_MUiListener) listener->OnOptStay(pos);
}

void MBattleMainUI::OnStop(vr::Vector2 /*vec*/) {
    if (IMBattleUI* listener = m_MUiListener) listener->OnOptStop();
}

void MBattleMainUI::OnClickSkill() {
    if (IMBattleUI* listener = m_MUiListener) listener->OnOptSkill();
}

void MBattleMainUI::OnClickAttack() {
    // The listener goes first, since FightingBoss reads the state the press leaves behind: a blow
    // that kills the boss at once also takes the button away.
    if (IMBattleUI* listener = m_MUiListener) listener->OnOptAttack();
    if (!FightingBoss()) ShowAttack(false);
}

// At the boss every press is a swing: the button stays until the fight is over. The hammer
// takes one strike.
bool MBattleMainUI::FightingBoss() const {
    // Each missing link in the chain from controller to player to boss gives false, so without a
    // live boss one press uses the button up.
    const MBattleController* controller = mBattleController();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    const BossEntity* boss = player ? player->curTargetBoss() : nullptr;
    return boss && !boss->dead() && !player->hammer() && !player->dead();
}

void MBattleMainUI::OnClickShop() {
    if (auto* display = dynamic_cast<IMBattleUiViewController*>(Controller())) display->OnClickShop();
}

void MBattleMainUI::OnClickPause() {
    if (auto* display = dynamic_cast<IMBattleUiViewController*>(Controller())) display->Pause();
}

// The button and the key callback are switched together here; showing the button by other means
// would leave the pad's desktop input without an attack.
void MBattleMainUI::ShowAttack(bool on) {
    SetActive(battleAttackBtn.get(), on);
    // The pad's keys (and the bot) attack through the pad's desktop input while one is offered.
    JoyPad* pad = joyPad.get();
    auto* keys = pad ? pad->gameObject()->getComponent<JoyPadDesktopInput>() : nullptr;
    if (!keys) return;
    const vr::Handle<MBattleMainUI> self(this);
    // An empty function withdraws the attack from the desktop input. While it is set, the callback
    // checks again that the button is visible, because a hidden parent can take the button away
    // without passing through here.
    keys->onAttack = on ? std::function<void()>([self] {
        if (MBattleMainUI* hud = self.get(); hud && hud->attackOffered()) hud->OnClickAttack();
    })
                        : std::function<void()>();
}

// Looks at the whole hierarchy, so a button that is on but sits under a hidden parent is not
// offered.
bool MBattleMainUI::attackOffered() const {
    const BattleAttackBtn* attack = battleAttackBtn.get();
    return attack && attack->gameObject()->activeInHierarchy();
}

void MBattleMainUI::OnBattleStart() {
    // Shown here too, so that a start which did not come through OnClickStart also leaves the home
    // view.
    ShowBattle();
    GameDebug::Log(StringFormat::Format("游戏开始 统计：{0}  ", Game::s_CurLevel()));
    AnalyticsLog::GameStarted(std::to_string(Game::s_CurLevel()));
    ShowAttack(false);
    SetActive(joyPad.get(), true);
}

vr::Vector3 MBattleMainUI::LabelOffset(float health) {
    // The climb is over at half health: 0 gives a height of 2.2, 0.25 gives 2.35, and everything
    // from 0.5 up gives 2.5.
    const float t = std::clamp(health * 2, 0.f, 1.f);
    // Clear of the head (its backing panel too), from the sick model's to the strong one's.
    return {0, 2.2f + (2.5f - 2.2f) * t, 0};
}

void MBattleMainUI::UpdateHealth(RoleEntity* role, float /*health*/) {
    const MBattleController* controller = mBattleController();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    // Once the player has achieved the finish, the label is no longer updated. Below, its value
    // and height come from the controller's player, not from the health argument.
    if (player && player->achieved) return;
    MBattleUIWidgetInfoCtrl* labels = widgetInfoCtrl();
    if (!labels || !role) return;
    const vr::Handle<MBattleMainUI> self(this);
    labels->ShowPlayerInfo(
        role, player ? player->healthValue() : 0.f,
        [self](vr::Vector3 worldPos, vr::Vector3 offset) {
            // The label control calls this to place the label on screen. With the HUD gone there
            // is no camera conversion to ask for, so the plain offset is returned.
            const MBattleMainUI* hud = self.get();
            return hud ? hud->WorldPosToUICameraPos(worldPos, offset) : offset;
        },
        LabelOffset(player ? player->healthValue() : 0.f));
}

void MBattleMainUI::HidePlayerInfo(RoleEntity* role) {
    if (MBattleUIWidgetInfoCtrl* labels = widgetInfoCtrl()) labels->HidePlayerInfo(role);
    // Only the player's own label takes the health number with it, not an enemy's.
    const MBattleController* controller = mBattleController();
    // Compared with the controller's player by address, so a role that is someone else, or null,
    // leaves the number visible.
    if (controller && role && role == controller->me()) SetActive(healthValueText.get(), false);
}

void MBattleMainUI::OnTriggerBoss() {
    // Steering ends here: the pad, the fever bar, the player's label and the health number all go,
    // and only the attack is left.
    ShowAttack(true);
    SetActive(joyPad.get(), false);
    SetActive(feverProgressUI.get(), false);
    const MBattleController* controller = mBattleController();
    if (PlayerEntity* player = controller ? controller->me() : nullptr) HidePlayerInfo(player);
}

void MBattleMainUI::AddHealthValue(int value) {
    // Zero counts as a loss and uses the minus toast. The toast is activated before Show because
    // Init left it hidden.
    NumShowToast* toast = value > 0 ? addNumToast.get() : minusNumToast.get();
    if (!toast) return;
    SetActive(toast, true);
    toast->Show(value);
}

NumInfoUi* MBattleMainUI::AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp,
                                     vr::Vector3 targetUVPos, bool follow) {
    return BattleMainUI::AddNumInfo(showNum, refer, offset, moveUp, targetUVPos, follow);
}

void MBattleMainUI::ShowBattleTips(const std::string& tipsId, int priority, const std::string& content) {
    if (BattleTipsCtrl* tips = m_TipsCtrl.get()) tips->ShowTips(tipsId, priority, content);
}

void MBattleMainUI::ShowBattleTips(const std::string& tipsId, const std::string& content, float time, int priority) {
    ShowBattleTips(tipsId, priority, content);
    // The lambda captures nothing and takes its values as parameters. A coroutine keeps copies of
    // its parameters across the wait, while captures would die with this temporary lambda and
    // tipsId may refer to a string the caller has dropped.
    startRoutine([](vr::Handle<MBattleMainUI> self, std::string id, float wait) -> vr::Routine {
        co_await vr::seconds(wait);
        if (MBattleMainUI* hud = self.get()) hud->HideBattleTips(id);
    }(vr::Handle<MBattleMainUI>(this), tipsId, time));
}

void MBattleMainUI::HideBattleTips(const std::string& tipsId) {
    if (BattleTipsCtrl* tips = m_TipsCtrl.get()) tips->HideTips(tipsId);
}

void MBattleMainUI::update() {
    BattleMainUI::update();
    ++m_Frame;
    // Time is polled every 30th frame and health every 5th, which at 60 frames a second is twice
    // and twelve times a second. Keys are read each frame, since a key-down missed in its own
    // frame is lost.
    if (m_Frame % timeRefreshFrames == 0) RefreshTime();
    if (m_Frame % healthRefreshFrames == 0) RefreshHealth();
    ReadKeys();
}

// The HUD's display is the top of its stack: no level list or pause panel over it.
bool MBattleMainUI::OnTop() const {
    // A display without a navigation stack counts as on top. During a switch nothing does, so a
    // key pressed in mid-transition is ignored.
    ViewController* display = Controller();
    ViewControllerNav* nav = display ? display->parentNav() : nullptr;
    return !nav || (nav->GetPeek() == display && !nav->InSwitch());
}

void MBattleMainUI::RefreshTime() {
    SpriteNum* timer = gameTimeText.get();
    const MBattleController* controller = mBattleController();
    // Init hides the timer of an untimed level, and this check then keeps it from being written
    // to.
    if (!timer || !controller || !timer->gameObject()->activeInHierarchy()) return;
    const int left = controller->timeLeft();
    // Compares real seconds, not the clamped ones, so a fall from 120 to 119 passes and simply
    // writes 99 again.
    if (left == m_ShownTime) return;
    m_ShownTime = left;
    timer->ShowValue(TimerValue(left));
}

// The timer has two digit places: a longer limit shows 99 until it gets there.
int MBattleMainUI::TimerValue(int secondsLeft) { return std::clamp(secondsLeft, 0, 99); }

void MBattleMainUI::RefreshHealth() {
    vr::Text* text = healthValueText.get();
    const MBattleController* controller = mBattleController();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    if (!text || !player) return;
    const int shown = player->weight();
    // The text is rebuilt only when the number changes. The stored value starts at -1, so a first
    // weight of 0 is still written.
    if (shown == m_ShownHealth) return;
    m_ShownHealth = shown;
    text->setText(std::to_string(shown));
}

// Desktop keys. Home: Enter, Space or a gamepad's South button start. In the level: P pauses;
// Space or South attack while the attack button is offered (the pad, and its keys, are hidden).
void MBattleMainUI::ReadKeys() {
    using vr::Input;
    // Keeps a key meant for a panel above the HUD from also starting, pausing or attacking
    // underneath it.
    if (!OnTop()) return;
    const bool confirm = Input::getKeyDown(vr::Key::Space) || Input::getGamepadButtonDown(vr::GamepadButton::South);
    if (!showingBattle()) {
        // The return below ends this frame's reading, so the Space that starts the level cannot
        // also strike in the same frame.
        if (confirm || Input::getKeyDown(vr::Key::Return)) OnClickStart();
        return;
    }
    // Pause comes before attack: with P and Space pressed in the same frame, only the pause
    // happens.
    if (Input::getKeyDown(vr::Key::P))
        OnClickPause();
    else if (confirm && attackOffered())
        OnClickAttack();
}
