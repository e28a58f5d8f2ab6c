#pragma once
#include "engine/core/Math.h"
#include "game/battle/BattleUIViewController.h"
#include "game/nav/IBackKeyHandler.h"
#include "game/runner/IMBattleUI.h"

class MBattleController;
class MBattleMainUI;

// The runner HUD's display: passes the steering to the level, opens this game's level list,
// settings and pause panel, and pauses a running level on the back key.
class IMBattleUiViewController : public BattleUIViewController, public IMBattleUI, public IBackKeyHandler {
    VR_COMPONENT(IMBattleUiViewController, BattleUIViewController)
public:
    IMBattleUiViewController() = default;
    IMBattleUiViewController(const IMBattleUiViewController& other) : BattleUIViewController(other) {}
    static void Describe(vr::TypeBuilder<IMBattleUiViewController>& t);

    MBattleController* mBattleController() const;
    MBattleMainUI* mainUI() const;

    void OnOptMove(vr::Vector2 offset) override;
    void OnOptStay(vr::Vector2 /*pos*/) override {}
    void OnOptStop() override;
    void OnOptSkill() override;
    void OnOptAttack() override;

    void OnClickLevelList() override;
    void OnClickSetting() override;
    void OnClickShop();
    // In a running level the back key pauses it; at home it is the game's (the quit question).
    bool OnBackKey() override;
    // Opens the pause panel over a running level; false when there is nothing to pause.
    bool Pause();
    // A level is being played and not over.
    bool LevelRunning() const;
};
