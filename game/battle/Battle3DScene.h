#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/BattleMapData.h"

class AudioController;
class BattleCamera;
namespace vr {
class Camera;
class Transform;
} // namespace vr

// The root of a level's scene template: camera rig, the parent of the logic items, the two
// corner markers of the play area; reads and writes the level's map file.
class Battle3DScene : public vr::Component {
    VR_COMPONENT(Battle3DScene, vr::Component)
public:
    static void Describe(vr::TypeBuilder<Battle3DScene>& t);

    // "Assets/Resources/Data/Shared/Map/Battle/地图_<id>.bytes", as the level tools name it.
    static std::string MapEditDataSavePath(int mapId);
    // The resource path of a map file: the tools' path without "Assets/Resources/" and ".bytes".
    static std::string MapDataPath(int mapId);
    // "Scene/Battle/场景/<id, two digits at least>.prefab"
    static std::string ScenePrefabPath(int mapId);
    // The level scene of a map id, made from its template under `parent`; null (with an error)
    // when the template is missing or its root carries no Battle3DScene.
    static Battle3DScene* Create(int mapId, vr::Transform* parent);

    void Init(AudioController* audioManager);
    // Widens the field of view on screens narrower than 9:16 (at most 150 degrees).
    void CameraFitScreen();
    // The map file of `mapId`, read by ReadData; null (with an error) when missing or bad.
    std::unique_ptr<BattleMapData> LoadLocalData(int mapId);
    // Writes GetSaveData() as this scene's map file, atomically, and drops the cached copy.
    bool SaveLocalData();
    // Removes the level tools' position markers below the scene.
    void ClearPosSign();

    virtual std::unique_ptr<BattleMapData> GetMapData() { return nullptr; }
    virtual std::unique_ptr<BattleMapData> ReadData(std::string_view bytes, const std::string& source);
    // The map record of this scene: ids and targets, the area from the markers' local x/z.
    virtual std::string GetSaveData();

    int mapId() const { return m_MapId; }
    void setMapId(int mapId) { m_MapId = mapId; }
    int gameTime() const { return m_GameTime; }
    int targetScore() const { return m_TargetScore; }
    AudioController* audioManager() const;
    BattleCamera* battleCamera() const;
    // The first camera among the rig's children.
    vr::Camera* Camera() const;
    vr::Transform* logicItemsParent() const { return m_LogicItemsParent.get(); }

    int level = 0;
    vr::Handle<vr::Transform> leftDown;
    vr::Handle<vr::Transform> rightTop;

protected:
    void awake() override;
    void start() override;
    // Fills the record's own members from this scene (for games that add members).
    void FillSaveData(BattleMapData& data) const;

private:
    int m_MapId = 0;
    int m_GameTime = 0;
    int m_TargetScore = 0;
    vr::Handle<AudioController> m_AudioManager;
    vr::Handle<BattleCamera> m_BattleCamera;
    vr::Handle<vr::Transform> m_LogicItemsParent;
};
