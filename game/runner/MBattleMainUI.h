#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleMainUI.h"
#include "game/runner/IMBattleController.h"

namespace vr {
class SceneObject;
class Text;
} // namespace vr
class BattleAttackBtn;
class BattleTipsCtrl;
class BattleUIArrow;
class FeverProgressUI;
class GameTipsCtrl;
class IMBattleUI;
class JoyPad;
class MBattleController;
class MBattleUIWidgetInfoCtrl;
class NumShowToast;
class SpriteNum;
class StartButton;

// The runner's HUD: the home view until the first drag (or start) begins the level, then the
// timer, the health number, the fever bar, the rising health toasts and the label over the
// player; the pad steers until the boss or the hammer, when the attack button takes its place.
class MBattleMainUI : public BattleMainUI, public IMBattleController {
    VR_COMPONENT(MBattleMainUI, BattleMainUI)
public:
    static constexpr int timeRefreshFrames = 30;
    static constexpr int healthRefreshFrames = 5;

    MBattleMainUI() = default;
    MBattleMainUI(const MBattleMainUI& other);
    static void Describe(vr::TypeBuilder<MBattleMainUI>& t);

    vr::Handle<SpriteNum> gameTimeText;
    vr::Handle<JoyPad> joyPad;
    vr::Handle<StartButton> startButton;
    vr::Handle<GameTipsCtrl> tipsText;
    vr::Handle<BattleAttackBtn> battleAttackBtn;
    vr::Handle<vr::SceneObject> finger;
    vr::Handle<vr::Text> uiText;
    vr::Handle<FeverProgressUI> feverProgressUI;
    vr::Handle<NumShowToast> addNumToast;
    vr::Handle<NumShowToast> minusNumToast;
    vr::Handle<vr::Text> healthValueText;
    std::vector<vr::Handle<BattleUIArrow>> m_UIArrows;

    IMBattleUI* steeringListener() const { return m_MUiListener; }
    using BattleMainUI::uiListener;
    void uiListener(IBattleMainUI* listener) override;

    void Init(BattleController* controller) override;
    void OnClickStart() override;
    void OnMove(vr::Vector2 vec);
    void OnStay(vr::Vector2 pos);
    void OnStop(vr::Vector2 vec);
    void OnClickSkill();
    void OnClickAttack();
    // The pause button (and P): the level's display opens its pause panel.
    void OnClickPause();
    // The shop button of the home view.
    void OnClickShop();

    // IMBattleController
    void OnBattleStart() override;
    void UpdateHealth(RoleEntity* role, float health) override;
    void HidePlayerInfo(RoleEntity* role) override;
    void OnTimeOut() override {}
    void OnTriggerBoss() override;
    void AddHealthValue(int value) override;
    NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp, vr::Vector3 targetUVPos,
                          bool follow) override;

    void ShowBattleTips(const std::string& tipsId, int priority, const std::string& content);
    void ShowBattleTips(const std::string& tipsId, const std::string& content, float time, int priority);
    void HideBattleTips(const std::string& tipsId);

    MBattleController* mBattleController() const;
    MBattleUIWidgetInfoCtrl* widgetInfoCtrl() const;
    // The attack button is offered instead of the pad.
    bool attackOffered() const;
    // Where the label sits over the player: higher as its health grows.
    static vr::Vector3 LabelOffset(float health);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void RefreshTime();
    static int TimerValue(int secondsLeft);
    void RefreshHealth();
    void ShowAttack(bool on);
    void ReadKeys();
    bool OnTop() const;
    bool FightingBoss() const;
    static void SetActive(vr::Component* c, bool on);

    vr::Handle<BattleTipsCtrl> m_TipsCtrl;
    IMBattleUI* m_MUiListener = nullptr;
    int m_Frame = 0;
    int m_ShownHealth = -1;
    int m_ShownTime = -1;
};
