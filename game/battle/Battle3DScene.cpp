/*
 * Creates a level's scene from its template, fits its camera to the screen and carries the level's
 * map record between scene and file. Loading runs from the asset database through ReadData();
 * saving runs from the fields and corner markers through FillSaveData() and GetSaveData() into a
 * temporary file that then replaces the old one. ReadData() and GetSaveData() are virtual, so a
 * subclass can extend the record while the file handling stays here.
 */
#include "game/battle/Battle3DScene.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/PosSign.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(Battle3DScene);

namespace {

constexpr std::string_view kEditorRoot = "Assets/Resources/";
constexpr std::string_view kMapExtension = ".bytes";
constexpr float kMaxFieldOfView = 150.f;

// `pointer` names the place in the record, such as /mapId.
std::string MapFileError(const std::string& path, const std::string& pointer, const std::string& problem) {
    return "Map file \"" + path + "\": " + pointer + ": " + problem;
}

} // namespace

void Battle3DScene::Describe(vr::TypeBuilder<Battle3DScene>& t) {
    t.field("m_MapId", &Battle3DScene::m_MapId)
        .field("level", &Battle3DScene::level)
        .field("m_GameTime", &Battle3DScene::m_GameTime)
        .field("m_TargetScore", &Battle3DScene::m_TargetScore)
        .field("m_BattleCamera", &Battle3DScene::m_BattleCamera)
        .field("m_LogicItemsParent", &Battle3DScene::m_LogicItemsParent)
        .field("leftDown", &Battle3DScene::leftDown)
        .field("rightTop", &Battle3DScene::rightTop);
}

std::string Battle3DScene::MapEditDataSavePath(int mapId) {
    return std::string(kEditorRoot) + "Data/Shared/Map/Battle/地图_" + std::to_string(mapId) +
           std::string(kMapExtension);
}

std::string Battle3DScene::MapDataPath(int mapId) {
    // Cut from the save path so that reading and writing cannot drift apart; this relies on that
    // path starting with kEditorRoot and ending with kMapExtension. Id 7 gives
    // "Data/Shared/Map/Battle/地图_7".
    std::string path = MapEditDataSavePath(mapId).substr(kEditorRoot.size());
    return path.substr(0, path.size() - kMapExtension.size());
}

std::string Battle3DScene::ScenePrefabPath(int mapId) {
    return "Scene/Battle/场景/" + ResourceManager::D2(mapId) + ".prefab";
}

Battle3DScene* Battle3DScene::Create(int mapId, vr::Transform* parent) {
    const std::string path = ScenePrefabPath(mapId);
    auto& db = vr::AssetDatabase::instance();
    if (!db.exists(path, typeid(vr::Template))) {
        GameDebug::LogError("Scene template \"" + path + "\" not found");
        return nullptr;
    }
    auto prefab = db.load<vr::Template>(path);
    if (!prefab) return nullptr; // the loader said why
    // Checked on the prototype, before instantiating, so a refused template leaves no objects
    // behind. Subclasses of Battle3DScene are accepted.
    if (!prefab->prototype().getComponentDerived<Battle3DScene>()) {
        GameDebug::LogError("Scene template \"" + path + "\" refused: its root carries no Battle3DScene");
        return nullptr;
    }
    return prefab->instantiate(parent)->getComponentDerived<Battle3DScene>();
}

void Battle3DScene::awake() {
    // Looked up only when the template left it unset; an assigned rig wins. The same holds for the
    // parent of the logic items below.
    if (!m_BattleCamera) m_BattleCamera = gameObject()->getComponentInChildren<BattleCamera, true>(true);
    // The battle's listener lives with the game, not with each level.
    for (vr::AudioListener* listener : gameObject()->getComponentsInChildren<vr::AudioListener>(true))
        vr::SceneObject::destroy(listener);
    if (!m_LogicItemsParent) m_LogicItemsParent = transform().find("逻辑物件");
}

// Runs after awake(), which supplies the rig that Camera() searches.
void Battle3DScene::start() { CameraFitScreen(); }

void Battle3DScene::Init(AudioController* audioManager) { m_AudioManager = audioManager; }

AudioController* Battle3DScene::audioManager() const { return m_AudioManager.get(); }
BattleCamera* Battle3DScene::battleCamera() const { return m_BattleCamera.get(); }

vr::Camera* Battle3DScene::Camera() const {
    BattleCamera* rig = m_BattleCamera.get();
    return rig ? rig->gameObject()->getComponentInChildren<vr::Camera>(true) : nullptr;
}

void Battle3DScene::CameraFitScreen() {
    vr::Renderer* renderer = vr::Renderer::tryCurrent();
    vr::Camera* camera = Camera();
    if (!renderer || !camera) return;
    const int width = renderer->screenWidth(), height = renderer->screenHeight();
    if (width <= 0 || height <= 0) return; // a minimised window has no shape to fit
    // 0.5625 is 9 / 16. A 1080 x 2400 screen has aspect 0.45, so r is 1.25 and the field of view
    // becomes 75. At 9:16 or wider r is at most 1 and the camera keeps its own value.
    const float r = 0.5625f / (static_cast<float>(width) / static_cast<float>(height));
    // Scaled from a fixed 60 rather than the current value, so repeated calls do not add up. The
    // cap takes hold once r passes 2.5.
    if (r > 1) camera->fieldOfView = std::min(60.f * r, kMaxFieldOfView);
}

std::unique_ptr<BattleMapData> Battle3DScene::ReadData(std::string_view bytes, const std::string& source) {
    return BattleMapData::Parse<BattleMapData>(bytes, source);
}

std::unique_ptr<BattleMapData> Battle3DScene::LoadLocalData(int mapId) {
    const std::string path = MapDataPath(mapId);
    auto& db = vr::AssetDatabase::instance();
    if (!db.exists(path, typeid(vr::TextAsset))) {
        GameDebug::LogError(MapFileError(path, "\"\"", "not found"));
        return nullptr;
    }
    auto asset = db.load<vr::TextAsset>(path);
    if (!asset) return nullptr; // the loader said why
    auto data = ReadData(asset->text, path);
    // A differing id is only logged: the record is still returned, with the id it was read with.
    if (data && data->mapId != mapId)
        GameDebug::LogError(MapFileError(
            path, "/mapId", std::to_string(data->mapId) + " is not the file's id " + std::to_string(mapId)));
    return data;
}

// An unset marker leaves its two bounds as they were in the record.
void Battle3DScene::FillSaveData(BattleMapData& data) const {
    data.mapId = m_MapId;
    data.limitTime = m_GameTime;
    data.targetScore = m_TargetScore;
    // The markers' own local x/z: the template's coordinates, as the file keeps them.
    if (const vr::Transform* low = leftDown.get()) {
        data.minX = low->localPosition().x;
        data.minZ = low->localPosition().z;
    }
    if (const vr::Transform* high = rightTop.get()) {
        data.maxX = high->localPosition().x;
        data.maxZ = high->localPosition().z;
    }
}

std::string Battle3DScene::GetSaveData() {
    BattleMapData data;
    FillSaveData(data);
    return data.ToBytes();
}

bool Battle3DScene::SaveLocalData() {
    namespace fs = std::filesystem;
    auto& db = vr::AssetDatabase::instance();
    // The database's root takes the place of kEditorRoot. u8path is needed because the file name
    // holds UTF-8 characters beyond ASCII.
    const fs::path file = db.root() / fs::u8path(MapEditDataSavePath(m_MapId).substr(kEditorRoot.size()));
    // Kept in the target's folder because a rename cannot cross file systems; the process id keeps
    // two processes from writing the same temporary file.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    const std::string bytes = GetSaveData();
    std::error_code ec;
    // The error code is not examined here: if the folder is still missing, opening the file fails
    // and is reported below.
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushed before the test so that a failed write of buffered bytes shows in the stream.
        // The enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            GameDebug::LogError("Map file \"" + file.string() + "\" could not be written");
            fs::remove(temp, ec);
            return false;
        }
    }
    // A rename replaces the old file whole: a reader sees the old map or the new one.
    fs::rename(temp, file, ec);
    if (ec) {
        GameDebug::LogError("Map file \"" + file.string() + "\" could not be replaced: " + ec.message());
        // Comes after the message, since this call overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    // Without this, the next LoadLocalData() could get the text cached before the save. Skipped
    // when the save failed, as the old file then still stands.
    db.forget(MapDataPath(m_MapId), typeid(vr::TextAsset));
    return true;
}

void Battle3DScene::ClearPosSign() {
    for (PosSign* sign : gameObject()->getComponentsInChildren<PosSign>(true))
        vr::SceneObject::destroy(sign);
}
