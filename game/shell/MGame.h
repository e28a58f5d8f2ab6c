#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/BattleDataConfig.h"
#include "game/shell/Game.h"

namespace vr {
class SceneObject;
}
class Battle3DScene;
class BattleSceneViewController;
class MGameData;
class MGameUser;

// The runner game's singleton: its profile is an MGameUser, its level configuration sits on
// its own object, its adverts and host bridge are the desktop ones, and a level opens in the
// runner's battle display (found by its registered name: the shell does not link the runner).
// At its first frame it builds the first level's scene in advance for that display to take.
class MGame : public Game {
    VR_COMPONENT(MGame, Game)
public:
    static constexpr const char* battleDisplayType = "MBattleSceneViewController";
    static constexpr const char* HasPlayedLevelKey = "HasPlayedLevel";
    static constexpr const char* quitContentKey = "quit_content";

    // Makes the runner's own battle data (registered by the runner module, which knows its
    // class); without one a plain BattleData is made.
    using BattleDataMaker = std::function<std::unique_ptr<BattleData>(bool firstTimeLevelGame)>;
    static bool UseBattleDataMaker(BattleDataMaker maker);

    // Called once per run, with the active stack, when the level's home first shows after the
    // splash (the meta screens hang their daily panels on it; the shell cannot name them).
    using HomeListener = std::function<void(ViewControllerNav* nav)>;
    static bool AddFirstHomeListener(HomeListener listener);

    MGame();
    MGame(const MGame& other);
    ~MGame() override;
    static void Describe(vr::TypeBuilder<MGame>& t);

    static MGame* Instance() { return dynamic_cast<MGame*>(Game::Instance()); }

    GameData* data() const override;
    // Only an MGameData is taken; anything else leaves the game without one.
    void data(std::unique_ptr<GameData> value) override;
    BattleDataConfig* battleDataConfig() const override { return m_BattleDataConfig.get(); }
    MGameUser* MUser() const;

    // The highest level number started at least once; a stored value that is not a level
    // number (negative, past the last level, of another type) reads as 0.
    static int HasPlayedLevel();
    static void HasPlayedLevel(int level);

    std::unique_ptr<LocalUserData> GetLocalUserData() override;
    std::unique_ptr<BattleData> GetBattleData(int level, int mapId) override;
    ViewController* EnterBattleScene(std::unique_ptr<BattleData> battleData, bool useDefaultLoadingAnim) override;

    // The scene built in advance, handed to the display that plays `mapId`: the caller
    // reparents it under its own object (which wakes it). A scene of another map is
    // destroyed and null returned; null too when there is none. Either way the game keeps no
    // reference to it afterwards.
    Battle3DScene* TakePrebuiltScene(int mapId);
    // Map ids whose level scene templates are cached: the map played last, and no other.
    static std::vector<int> CachedSceneMaps();
    // "taken", "discarded" or "none" (never built, or still waiting).
    const std::string& prebuiltSceneState() const { return m_PrebuiltState; }

    // The runner battle display on the root stack, when one is open.
    BattleSceneViewController* battleDisplay() const;
    // Screenshots asked for with the S key this run.
    int screenshotsTaken() const { return m_Screenshots; }
    // What the player sees: "home", "battle", "result" or "none" (no level display).
    std::string hudState() const;
    void WriteReport(nlohmann::json& out) const override;

protected:
    void PreInit() override;
    void _Awake() override;
    void _Start() override;
    void update() override;
    void onDestroy() override;

private:
    static BattleDataMaker& battleDataMaker();
    static std::vector<HomeListener>& homeListeners();
    void NoticeFirstHome();
    int MapIdFor(int level);
    void PrebuildScene();
    void DiscardPrebuiltScene();
    // Drops the cached scene template and map file of a map no longer played: an evening of
    // levels would otherwise keep every map's scene in memory. Shared templates stay cached.
    static void ReleaseMapAssets(int mapId);
    void AskToQuit(std::function<void(bool quit)> answer);

    vr::Handle<BattleDataConfig> m_BattleDataConfig;
    std::unique_ptr<MGameData> m_GameData;
    vr::Handle<Battle3DScene> tempScene;
    int m_PrebuiltMapId = 0;
    std::string m_PrebuiltState = "none";
    vr::Handle<ViewController> m_BattleDisplay;
    int m_Level = 0;
    int m_MapId = 0;
    int m_Screenshots = 0;
    bool m_LoopErrorLogged = false;
    bool m_HomeShown = false;
};
