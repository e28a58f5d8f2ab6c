#pragma once
#include "engine/core/Handle.h"
#include "game/battle/IBattleMainUI.h"
#include "game/nav/ViewController.h"

class BattleController;
class BattleMainUI;
class BattleSceneViewController;

// The display of the battle HUD, on the battle display's own stack; answers the HUD's buttons.
class BattleUIViewController : public ViewController, public IBattleMainUI {
    VR_COMPONENT(BattleUIViewController, ViewController)
public:
    static constexpr const char* hudPath = "Scene/Battle/UI/BattleUI/BattleUI";

    static void Describe(vr::TypeBuilder<BattleUIViewController>& t);

    BattleUIViewController() = default;
    // A copy makes its own panel.
    BattleUIViewController(const BattleUIViewController& other) : ViewController(other) {}

    BattleMainUI* panel() const { return m_Panel.get(); }
    // The nearest battle display above this one.
    BattleSceneViewController* battleScene() const;

    // Makes the panel when there is none, then hands it the controller; the panel or null.
    BattleMainUI* Init(BattleController* battleController);
    virtual BattleMainUI* InitBattleUI();

    void WillHideView() override;
    void OnViewDelete() override;

    void OnClickGoBack() override;
    void OnClickRestart() override;
    void OnClickLevelList() override;
    void OnClickAdSkipLevel() override;
    void OnClickSetting() override;
    // The advert was watched: on to the next level (the display may be gone by then).
    static void OnWatchAdEnd();

protected:
    // The HUD template; games with their own HUD give theirs.
    virtual const char* HudTemplatePath() const { return hudPath; }

    vr::Handle<BattleMainUI> m_Panel;
};
