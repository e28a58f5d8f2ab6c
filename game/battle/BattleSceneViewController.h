#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/BattleResult.h"
#include "game/battle/BattleUIViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/nav/ViewController.h"

class Battle3DScene;
class BattleController;
class BattleData;
class ResultUIViewController;
class ViewControllerNav;

// The display a level is played in: builds the level scene, its controller and the HUD each
// time its view loads, hands the result on and records it. Games derive their own.
class BattleSceneViewController : public ViewController {
    VR_ABSTRACT_COMPONENT(BattleSceneViewController, ViewController)
public:
    static constexpr const char* battleSceneNavName = "BattleSceneNav";
    static constexpr const char* missingSceneError = "未找到静态物体 预设: ";

    BattleSceneViewController() = default;
    // A copy (a template instance) builds its own scene, controller and stack.
    BattleSceneViewController(const BattleSceneViewController& other);

    // Set by whoever opens the display, before its view loads.
    void Init(std::unique_ptr<BattleData> data);
    const BattleData* data() const { return m_Data.get(); }
    int mapId() const;

    // The display's own stack (the HUD and the result live there), made on first use.
    ViewControllerNav* battleSceneNav();
    BattleController* battleController() const;
    Battle3DScene* battle3DScene() const;

    void WillLoadView(LoadEnd onEnd) override;
    void DidLoadView() override;
    void OnLoadedViewEnd() override;
    void WillHideView() override;
    // Left empty on purpose: the stack deletes a replayed display 0.4 s after it was rebuilt,
    // and the new level must survive that.
    void OnViewDelete() override {}

    virtual void CreateUI();
    virtual Battle3DScene* GenBattle3DScene();
    virtual BattleController* NewBattleController() = 0;
    virtual void InitBattle(const BattleData& data, int64_t myPlayerId) = 0;
    virtual void ShowResult(const BattleResult& result);

    void CreateBattle();
    void Create3DScene();
    void InitBattle(const BattleData& data);
    void GotoResultScene(const BattleResult& result);
    // The result display the level moves to; games with their own result screen give theirs.
    virtual ResultUIViewController* LoadResultDisplay();
    void PlayBattleMusic();
    static void PlayMusic(const std::string& path);
    void Release();
    void ClearAll();

    // The scene or the battle could not be made: the level is not started.
    bool buildFailed() const { return m_BuildFailed; }

protected:
    // Opens the HUD display UI on the display's own stack and hands it the controller.
    template <class UI>
    UI* OpenUI() {
        UI* ui = battleSceneNav()->template LoadDisplay<UI>();
        if (BattleMainUI* panel = ui ? ui->Init(m_Controller.get()) : nullptr) panel->uiListener(ui);
        return ui;
    }

    vr::Handle<BattleController> m_Controller;
    vr::Handle<Battle3DScene> m_3DScene;
    std::shared_ptr<BattleData> m_Data; // shared: a display copy plays the same level

private:
    vr::Handle<ViewControllerNav> m_DisplayControllerNav;
    bool m_BuildFailed = false;
};
