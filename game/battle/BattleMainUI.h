#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/HudProjection.h"
#include "game/battle/IBattleControllerView.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
class Text;
class Transform;
} // namespace vr
class BattleController;
class BattleUIWidgetInfoController;
class IBattleMainUI;
class NumController;

// The battle HUD: a home state (level, start, level list, settings, skip) and a battle state,
// floating numbers over the scene, and buttons passed on to its listener.
class BattleMainUI : public PanelCommon, public IBattleControllerView {
    VR_COMPONENT(BattleMainUI, PanelCommon)
public:
    static constexpr float noteTimeInterval = 0.5f;

    BattleMainUI() = default;
    BattleMainUI(const BattleMainUI& other);
    static void Describe(vr::TypeBuilder<BattleMainUI>& t);

    vr::Handle<NumController> numController;
    vr::Handle<BattleUIWidgetInfoController> m_BattleWidgetInfoController;
    vr::Handle<vr::Text> userName;
    vr::Handle<vr::Text> levelText;
    std::vector<vr::Handle<vr::SceneObject>> battleObjs;
    std::vector<vr::Handle<vr::SceneObject>> homeObjs;

    virtual IBattleMainUI* uiListener() const { return m_UiListener; }
    virtual void uiListener(IBattleMainUI* listener) { m_UiListener = listener; }
    virtual void Init(BattleController* mController);
    virtual void OnClickStart();

    BattleController* battleController() const;
    int level() const { return m_Level; }
    void level(int value);
    static vr::Camera* uiCamera() { return PanelCommon::uiCamera(); }
    // The battle state: home objects hidden, battle objects shown; ShowHome the reverse.
    bool showingBattle() const { return m_ShowingBattle; }
    void ShowBattle();
    void ShowHome();

    NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp, vr::Vector3 targetUVPos,
                          bool follow) override;
    // A scene position as a position on the HUD canvas's plane, as the interface camera sees it.
    vr::Vector3 WorldPosToUICameraPos(vr::Vector3 worldPos, vr::Vector3 offset) const;

    void OnClickGoBack();
    void OnClickAdSkipLevel();
    void OnClickRestart();
    void OnClickLevelList();
    void OnClickSetting();

protected:
    void awake() override;
    void start() override;
    void update() override;

    float m_LastUpdateTime = 0;

private:
    template <class F> void Forward(F call);

    vr::Handle<BattleController> m_BattleController;
    IBattleMainUI* m_UiListener = nullptr;
    mutable HudProjection m_Projection;
    int m_Level = 0;
    bool m_ShowingBattle = false;
};
