#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/battle/PersonalResultPanelData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class Button;
class SceneObject;
class Text;
} // namespace vr
class IResultSceneUI;
class Star;

// The result panel: win or lose art, the level, the coins rolling up and the stars popping in
// one after another. Its buttons go to the listener (the result display).
class ResultSceneUI : public PanelCommon {
    VR_COMPONENT(ResultSceneUI, PanelCommon)
public:
    static constexpr int starCount = 3;
    static constexpr float starGap = 0.3f;
    static constexpr float coinRollTime = 0.6f;
    // The level's title as the home shows it.
    static constexpr const char* levelTitleKey = "hud_level";

    ResultSceneUI() = default;
    ResultSceneUI(const ResultSceneUI& other);
    static void Describe(vr::TypeBuilder<ResultSceneUI>& t);

    vr::Handle<vr::Text> addScoreText;
    vr::Handle<vr::Text> levelText;
    vr::Handle<vr::SceneObject> winGo;
    vr::Handle<vr::SceneObject> loseGo;
    vr::Handle<vr::Button> againBtn;
    vr::Handle<vr::Button> adMultiBtn;
    vr::Handle<vr::Button> nextBtn;
    vr::Handle<vr::SceneObject> starParent;
    vr::Handle<Star> starPref;

    // The listener goes with its component: a press after it is gone reaches nothing.
    void uiListener(vr::Component* owner, IResultSceneUI* listener);

    void Init(const PersonalResultPanelData& data);
    // Rolls the coin text up from what it shows to `coin`.
    void SetAddScore(float coin);
    void HideAdMultiBtn();
    void Release() {}
    const std::vector<vr::Handle<Star>>& stars() const { return m_Stars; }

    void OnClickAnotherGame();
    void OnClickSkip();
    void OnClickAdMulti();
    void OnClicNext();
    void OnClickGoBack();
    void GoBackToView() override { OnClickGoBack(); }

protected:
    void awake() override;

private:
    IResultSceneUI* listener() const;
    vr::Routine ShowStars(int star);
    vr::Routine RollCoins(float from, float to);
    void ClearStars();
    void ShowCoins(float coin);

    vr::Handle<vr::Component> m_ListenerOwner;
    IResultSceneUI* m_Listener = nullptr;
    std::vector<vr::Handle<Star>> m_Stars;
    vr::RoutineHandle m_StarRoutine;
    vr::RoutineHandle m_CoinRoutine;
    float m_ShownCoin = 0;
};
