/*
 * Runs the battle screen: it swaps a home and a battle group of objects, passes button clicks to a
 * listener and places floating numbers over scene objects. Init supplies the controller, without
 * which OnClickStart refuses to start. For numbers, AddNumInfo gives the widget layer a conversion
 * that leads back to WorldPosToUICameraPos, which needs both the level's camera and the UI camera.
 */
#include "game/battle/BattleMainUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/BattleUIWidgetInfoController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/battle/IBattleMainUI.h"
#include "game/battle/NumController.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(BattleMainUI);

// Copies the references that Describe lists as fields. The battle controller and the click
// listener are not taken over, so a copy needs its own Init.
BattleMainUI::BattleMainUI(const BattleMainUI& other)
    : PanelCommon(other),
      numController(other.numController),
      m_BattleWidgetInfoController(other.m_BattleWidgetInfoController),
      userName(other.userName),
      levelText(other.levelText),
      battleObjs(other.battleObjs),
      homeObjs(other.homeObjs) {}

void BattleMainUI::Describe(vr::TypeBuilder<BattleMainUI>& t) {
    // The names are strings apart from the C++ identifiers, so renaming a member does not rename
    // what the engine sees.
    t.field("numController", &BattleMainUI::numController)
        .field("m_BattleWidgetInfoController", &BattleMainUI::m_BattleWidgetInfoController)
        .field("userName", &BattleMainUI::userName)
        .field("levelText", &BattleMainUI::levelText)
        .field("battleObjs", &BattleMainUI::battleObjs)
        .field("homeObjs", &BattleMainUI::homeObjs)
        .method("OnClickStart", &BattleMainUI::OnClickStart)
        .method("OnClickGoBack", &BattleMainUI::OnClickGoBack)
        .method("OnClickAdSkipLevel", &BattleMainUI::OnClickAdSkipLevel)
        .method("OnClickRestart", &BattleMainUI::OnClickRestart)
        .method("OnClickLevelList", &BattleMainUI::OnClickLevelList)
        .method("OnClickSetting", &BattleMainUI::OnClickSetting);
}

void BattleMainUI::awake() {
    PanelCommon::awake();
    // A layer already set in the field is kept; the children are searched only when it is empty.
    if (!m_BattleWidgetInfoController)
        m_BattleWidgetInfoController = gameObject()->getComponentInChildren<BattleUIWidgetInfoController, true>(true);
    ShowHome();
    // Blank until Init sets the level. Init has to come after awake, or its text is wiped here.
    if (vr::Text* text = levelText.get()) text->setText("");
}

void BattleMainUI::start() {
    PanelCommon::start();
    const IBattleGameHost* host = IBattleGameHost::instance();
    // Without a host the name is shown empty.
    if (vr::Text* text = userName.get()) text->setText(host ? host->userName() : std::string());
}

void BattleMainUI::update() {
    const float now = float(vr::Time::realtimeSinceStartup());
    if (now - m_LastUpdateTime >= noteTimeInterval) m_LastUpdateTime = now;
}

BattleController* BattleMainUI::battleController() const { return m_BattleController.get(); }

void BattleMainUI::Init(BattleController* mController) {
    m_BattleController = mController;
    // A null controller shows level 0, and OnClickStart then refuses to start.
    level(mController ? mController->level() : 0);
}

void BattleMainUI::level(int value) {
    m_Level = value;
    // The localized entry is a format pattern: with a pattern such as "Level {0}", a value of 3
    // shows "Level 3".
    if (vr::Text* text = levelText.get())
        text->setText(StringFormat::Format(Localization::instance().GetValue("hud_level"), value));
}

void BattleMainUI::ShowHome() {
    m_ShowingBattle = false;
    // One group is hidden before the other is shown, so an object listed in both ends up active.
    // Empty entries are skipped.
    for (const auto& obj : battleObjs)
        if (obj) obj->setActive(false);
    for (const auto& obj : homeObjs)
        if (obj) obj->setActive(true);
}

void BattleMainUI::ShowBattle() {
    m_ShowingBattle = true;
    for (const auto& obj : homeObjs)
        if (obj) obj->setActive(false);
    for (const auto& obj : battleObjs)
        if (obj) obj->setActive(true);
}

void BattleMainUI::OnClickStart() {
    // The scene view is optional: without one the build check and the music are skipped, while the
    // controller is required.
    auto* scene = gameObject()->getComponentInParent<BattleSceneViewController, true>();
    BattleController* controller = m_BattleController.get();
    if (!controller || (scene && scene->buildFailed())) {
        // A level that could not be built has nothing to start.
        GameDebug::LogError("Start refused: the level was not built");
        return;
    }
    // Started before the switch, so the objects that ShowBattle activates find the battle already
    // running.
    controller->GameStart();
    ShowBattle();
    if (scene) scene->PlayBattleMusic();
}

NumInfoUi* BattleMainUI::AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp,
                                    vr::Vector3 targetUVPos, bool follow) {
    BattleUIWidgetInfoController* layer = m_BattleWidgetInfoController.get();
    // With no widget layer there is no number, and the caller gets null.
    if (!layer) return nullptr;
    // The conversion is handed to the layer and may be called after this panel is gone, so it
    // holds a handle instead of `this`; once the panel is gone it returns the bare offset.
    const vr::Handle<BattleMainUI> self(this);
    return layer->AddNumInfo(showNum, refer, offset, moveUp, targetUVPos, follow,
                             [self](vr::Vector3 worldPos, vr::Vector3 off) {
                                 const BattleMainUI* hud = self.get();
                                 return hud ? hud->WorldPosToUICameraPos(worldPos, off) : off;
                             });
}

vr::Vector3 BattleMainUI::WorldPosToUICameraPos(vr::Vector3 worldPos, vr::Vector3 offset) const {
    const BattleController* controller = m_BattleController.get();
    // Each link from the controller to its scene and on to the camera may be missing; a missing
    // camera at either end gives the zero position, without the offset.
    const Battle3DScene* scene = controller ? controller->battle3DScene() : nullptr;
    const vr::Camera* levelCam = scene ? scene->Camera() : nullptr;
    const vr::Camera* ui = PanelCommon::uiCamera();
    if (!levelCam || !ui) return vr::Vector3(0.f);
    // Onto the HUD canvas's own plane: a point off it would be drawn elsewhere or not at all.
    const vr::Canvas* canvas = UICanvas();
    const float planeZ = canvas ? canvas->transform().position().z : 0.f;
    // The offset is added after the projection, so it is in HUD units: a point mapped to (120, 40,
    // 0) with offset (0, 50, 0) lands at (120, 90, 0).
    return m_Projection.Map(*levelCam, *ui, planeZ, worldPos) + offset;
}

// Takes a pointer to a listener method, so the click handlers share one null check; with no
// listener set the click does nothing.
template <class F> void BattleMainUI::Forward(F call) {
    if (IBattleMainUI* listener = m_UiListener) (listener->*call)();
}

// These five only pass the click on. OnClickStart is the one button handled in this class, because
// it needs the controller.
void BattleMainUI::OnClickGoBack() { Forward(&IBattleMainUI::OnClickGoBack); }
void BattleMainUI::OnClickAdSkipLevel() { Forward(&IBattleMainUI::OnClickAdSkipLevel); }
void BattleMainUI::OnClickRestart() { Forward(&IBattleMainUI::OnClickRestart); }
void BattleMainUI::OnClickLevelList() { Forward(&IBattleMainUI::OnClickLevelList); }
void BattleMainUI::OnClickSetting() { Forward(&IBattleMainUI::OnClickSetting); }
