#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class SceneObject;
}
class AdManager;
class BattleData;
class BattleDataConfig;
class GameData;
class GameSetting;
class GameUser;
class IDataTracking;
class ILoginCtrl;
class ISDKController;
class LocalUserData;
class NoticePanel;
class ScaleTips;
class ViewController;
class ViewControllerNav;

// The game's singleton and the spine of a run: starts the services when it is created, loads
// the profile and opens the splash at its first frame, then turns the level counter into the
// level to play and opens its battle display. It also owns the notice dialog and the tip.
class Game : public vr::Component {
    VR_ABSTRACT_COMPONENT(Game, vr::Component)
public:
    static constexpr int maxGuideStep = 1;
    static constexpr const char* GuideStepKey = "GuideStep";
    static constexpr const char* LocalUserDataKey = "LocalUserData";
    static constexpr const char* CurLevelKey = "CurLevel";
    static constexpr int minLevel = 1;
    static constexpr const char* kChannelId = "Android";

    Game();
    // A copy (a template instance) starts none of the services of the original.
    Game(const Game& other);
    ~Game() override;

    static Game* Instance() { return _instance.get(); }

    GameSetting* gameSetting() const { return m_GameSettting.get(); }
    ViewControllerNav* rootNav() const;
    virtual GameData* data() const;
    virtual void data(std::unique_ptr<GameData> value);
    ILoginCtrl* loginCtrl() const { return m_LoginCtrl.get(); }
    ISDKController* SdkController() const { return m_SDKController.get(); }
    AdManager* adManager() const { return m_AdManager.get(); }
    IDataTracking* dataTracking() const { return m_DataTracking.get(); }
    vr::SceneObject* modelSceneParent();
    NoticePanel* noticePanel();
    GameUser* user() const;
    virtual BattleDataConfig* battleDataConfig() const = 0;

    // The singleton's level count; the configuration's default without one.
    static int maxLevel();
    int curLevel() const;
    // The level sequence counter: grows by one per level played and is never wrapped; -1
    // before the first sequence.
    static int s_CurLevel();
    static void s_CurLevel(int value);
    int curGuideStep() const;
    void curGuideStep(int value);
    // The profile was found unreadable at start-up and a new one was made.
    bool profileRecovered() const { return m_ProfileRecovered; }
    bool started() const { return m_Started; }

    virtual std::unique_ptr<LocalUserData> GetLocalUserData();
    virtual std::unique_ptr<BattleData> GetBattleData(int level, int mapId);
    virtual ViewController* EnterBattleScene(std::unique_ptr<BattleData> battleData, bool useDefaultLoadingAnim) = 0;

    ViewController* LoadCurLevelGame(bool useDefaultLoadingAnim = true);
    void NextLevel();
    ViewController* LoadNextLevelGame();
    ViewController* LoadGame(int level, bool useDefaultLoadingAnim, int mapId);
    // The level number a counter value plays: 1..maxLevel, counting round.
    static int LevelOfCounter(int counter, int maxLevel);
    static int MapId2LoopMapId(int mapId, int loopMaxLevel);

    ViewController* GetActiveScene() const;
    ViewControllerNav* GetActiveSceneNav() const;
    void ClearModelScene();
    // The back key: a notice dialog answers it; else the active stack goes back to a display it
    // kept; else the top display may use it; at the top level the host is asked whether to
    // quit. Nothing while switching. True when something answered.
    bool GoBack();
    // Saves and ends the run (the player confirmed quitting).
    void Quit();

    NoticePanel* ShowNoticePanel(const std::string& content);
    NoticePanel* ShowNoticePanel(const std::string& content, std::function<void()> onConfirm);
    NoticePanel* ShowNoticePanelWithTwoBtn(const std::string& content, std::function<void()> onConfirm,
                                           std::function<void()> onCancel);
    void ShowMsg(const std::string& msg);
    void HideMsg();
    void ShowTips(const std::string& content);
    ScaleTips* tips() const;

    std::string GetChannelId() const { return kChannelId; }
    // Writes the profile and syncs the preference store (the run ends or goes to the background).
    void SaveAll();

    // The display classes the root stack has been asked for, first time each, in order.
    const std::vector<std::string>& displaysShown() const { return m_DisplaysShown; }
    int levelsLoaded() const { return m_LevelsLoaded; }
    // What the run did, for the closing report.
    virtual void WriteReport(nlohmann::json& out) const;

protected:
    virtual void PreInit();
    virtual void _Awake() {}
    virtual void _Start() {}

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // Set before PreInit of the base, which initialises it.
    void SdkController(std::unique_ptr<ISDKController> controller);
    // Reads or makes the stored profile into `record`.
    std::unique_ptr<LocalUserData> ReadLocalUserData(std::unique_ptr<LocalUserData> record);
    // Counts a display the root stack was asked for (and a level, for a battle display).
    void NoteDisplay(const std::string& type, bool isLevel);

private:
    void GameStart();
    void ApplyLaunchLevel();
    // A missing or empty level configuration is reported and read as the defaults.
    void CheckConfig();
    // The counter, started from the profile's level when no sequence has begun.
    int CurrentCounter();

    static inline vr::Handle<Game> _instance;
    std::unique_ptr<GameSetting> m_GameSettting;
    vr::Handle<ViewControllerNav> m_RootViewControllerNav;
    std::unique_ptr<GameData> m_Data;
    std::unique_ptr<ILoginCtrl> m_LoginCtrl;
    std::unique_ptr<ISDKController> m_SDKController;
    std::unique_ptr<AdManager> m_AdManager;
    std::unique_ptr<IDataTracking> m_DataTracking;
    vr::Handle<vr::SceneObject> m_ModelSceneParent;
    vr::Handle<NoticePanel> m_NoticePanel;
    vr::Handle<ScaleTips> m_Tips;
    std::vector<std::string> m_DisplaysShown;
    int m_LevelsLoaded = 0;
    bool m_IsSingleton = false;
    bool m_Started = false;
    bool m_ProfileRecovered = false;
};
