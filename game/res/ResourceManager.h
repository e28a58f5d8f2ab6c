#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/util/GameDebug.h"

namespace vr {
class AudioClip;
class Font;
class Sprite;
} // namespace vr

// Every asset of the game is fetched here by a "/"-separated path below the resource root;
// a file extension never takes part in the lookup. Nothing is cached here: the asset
// database's cache is the only one.
class ResourceManager {
public:
    static constexpr const char* rolesPrefabsPath = "Roles";
    static constexpr const char* skillIconsPath = "Shared/UI/Sprites/Icons/SkillIcons";
    static constexpr const char* otherIconsPath = "Shared/UI/Sprites/OtherIcon";
    static constexpr const char* fontPath = "Font";
    static constexpr const char* uiSoundPath = "Shared/UI/Sound";
    static constexpr const char* battleSceneSoundPath = "Scene/Battle/SceneSound";
    static constexpr const char* battleEffectPath = "Scene/Battle/Effects";
    static constexpr const char* rankIconsPath = "Shared/UI/Sprites/RankIcons";
    static constexpr const char* petIconsPath = "Icons/PetIcons";
    static constexpr const char* squareIconsPath = "Icons/SquareIcons";
    static constexpr const char* propIconsPath = "Icons/PropIcons";
    static constexpr const char* goodsIconsPath = "Icons/GoodsIcons";
    static constexpr const char* skinIconsPath = "Icons/SkinIcons";
    static constexpr const char* battleUIPath = "Scene/Battle/UI/BattleUI/BattleUI";
    static constexpr const char* battleUIArrow = "Scene/Battle/UI/BattleUI/BattleUIArrow";
    static constexpr const char* tipsInfo = "Scene/Common/UI/TipsInfo.prefab";
    static constexpr const char* scaleTips = "Scene/Common/UI/ScaleTips.prefab";
    static constexpr const char* sceneLoadingAnimPath =
        "Scene/Common/UI/NormalSceneLoadingAnim/NormalSceneLoadingAnim.prefab";
    static constexpr const char* mainSceneUIChangeAnimPath = "Scene/Common/UI/MainSceneUIChangeAnim.prefab";
    static constexpr const char* blackSceneLoadingAnimPath = "Scene/Common/UI/BlackSceneLoadingAnimPath.prefab";
    static constexpr const char* audioSourceTemPath = "Shared/Prefabs/AudioSource.prefab";
    static constexpr const char* homeSceneMusic = "Music/pw_home_01";
    static constexpr const char* battleSceneMusic = "Music/pw_battle_01";
    static constexpr const char* startSceneMusic = "Music/start_scene_music";
    static constexpr const char* resultWinMusic = "Music/pw_win";
    static constexpr const char* resultFailMusic = "Music/pw_fail_e";
    static constexpr const char* buttonBgPath = "Shared/UI/Sprites/button_bg";
    static constexpr const char* btnOrangeBGPath = "Shared/UI/Sprites/button_bg/but_pub_yel.png";
    static constexpr const char* btnRedBGPath = "Shared/UI/Sprites/button_bg/but_pub_red.png";
    static constexpr const char* btnBlueBGPath = "Shared/UI/Sprites/button_bg/but_spe_blu.png";
    static constexpr const char* btnPurpleBGPath = "Shared/UI/Sprites/button_bg/but_pub_pur.png";
    static constexpr const char* btnGoldenBGPath = "Shared/UI/Sprites/button_bg/but_pub_yels.png";
    static constexpr const char* uiGrayMat = "Shared/Materials/UIGrayMat.mat";
    static constexpr const char* itemDirPath = "Scene/Battle/物件/道具"; // LoadItem's folder
    // Named but never loaded by this game.
    static constexpr const char* itemIconsPath = "Icons/ItemIcons";
    static constexpr const char* debugViewPath = "Shared/Prefabs/DebugView.prefab";
    static constexpr const char* battleArrow = "Scene/Battle/UI/BattleArrow.prefab";
    static constexpr const char* battleTips = "Scene/Battle/UI/BattleTips.prefab";
    static constexpr const char* countDownStart = "Scene/Battle/UI/CountDownStart.prefab";
    static constexpr const char* alarmPath = "Scene/Battle/UI/Alarm.prefab";
    static constexpr const char* hitFXCommon = "Scene/Battle/Effects/HitFXCommon.prefab";
    static constexpr const char* itemFX = "Scene/Battle/Effects/ItemFX.prefab";
    static constexpr const char* cameraBlackMask = "Shared/Prefabs/CameraBlackMask.prefab";
    static constexpr const char* circle = "Scene/Battle/Widget/Circle.prefab";
    static constexpr const char* circleSelf = "Scene/Battle/Widget/CircleSelf.prefab";
    static constexpr const char* stageSelectSceneDir = "Scene/StageSelect/";
    static constexpr const char* stageSelectFX = "Scene/StageSelect/Effects/StageSelectFX.prefab";
    static constexpr const char* startScenePath = "Scene/Start/StartScene";
    static constexpr const char* homeScenePath = "Scene/Home/HomeScene";
    static constexpr const char* flyingItemPath = "Scene/Common/UI/FlyingItem.prefab";
    static constexpr const char* resultSceneDir = "Scene/Result/";
    static constexpr const char* resultScene = "Scene/Result/ResultScene";
    static constexpr const char* soundFireworks = "Scene/Result/Sound/sound_fireworks";
    static constexpr const char* clickUIFX = "Shared/UI/Effects/ClickUIFX.prefab";
    static constexpr const char* itemBurstFX = "Scene/Battle/Effects/ItemBurstFX.prefab";
    static constexpr const char* fakeLoadingAnimPath = "";
    static constexpr const char* roleShowScenePath = "Scene/RoleShow/RoleShowScene";
    static constexpr const char* rolesListLineScenePath = "Scene/RoleShow/RolesListLine.prefab";
    static constexpr const char* roleShowLockPath = "Scene/RoleShow/RoleShowLock.prefab";
    static constexpr const char* guidePath = "Scene/Common/UI/Guide.prefab";

    // The core load: nothing for pooled requests and editor-style paths ("Assets" anywhere),
    // else the asset of type T at the path with its extension removed.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view resPath, bool usePool = false, bool clear = false) {
        (void)clear; // there is nothing to clear: no pooled loading exists
        const auto path = LookupPath(resPath, usePool);
        if (!path) return nullptr;
        auto& db = vr::AssetDatabase::instance();
        if (!db.exists(*path, typeid(T))) {
            LogShowy("Load failed  filePath: " + *path);
            return nullptr;
        }
        return db.load<T>(*path);
    }

    // A template; with T, only one whose root carries a T (or a subclass).
    template <class T = void> static std::shared_ptr<vr::Template> LoadPrefab(std::string_view assetPath) {
        auto prefab = Load<vr::Template>(WithPrefabExtension(assetPath));
        if constexpr (!std::is_void_v<T>)
            if (prefab && !prefab->prototype().template getComponentDerived<T>()) return nullptr;
        return prefab;
    }

    static std::shared_ptr<vr::Sprite> LoadSprite(std::string_view folderPath, std::string_view spirteName);
    static std::shared_ptr<vr::AudioClip> LoadAudio(std::string_view path);
    static std::shared_ptr<vr::AudioClip> LoadAudio(std::string_view audiosDir, std::string_view audioName);
    static std::shared_ptr<vr::AudioClip> LoadUIAudio(std::string_view audioName);
    static std::shared_ptr<vr::AudioClip> LoadBattleSceneAudio(std::string_view audioName);
    static std::shared_ptr<vr::AudioClip> LoadPetSceneAudio(int petId, std::string_view audioName);
    static std::string GetRolePrefabPath(int roleId);
    static std::shared_ptr<vr::Template> LoadRolePrefab(int roleId);
    static std::shared_ptr<vr::Template> LoadRolePrefab(std::string_view path, bool log);
    static std::shared_ptr<vr::Sprite> LoadRoleIcon(int roleId);
    static std::shared_ptr<vr::Sprite> LoadRoleSkinIcon(int skinId);
    static std::shared_ptr<vr::Sprite> LoadSkillIcon(int skillId);
    static std::shared_ptr<vr::Sprite> LoadPropIcon(int propId);
    static std::shared_ptr<vr::Sprite> LoadGoodsIcon(std::string_view goodsId);
    static std::shared_ptr<vr::Sprite> LoadOtherIcon(std::string_view spriteName);
    static std::shared_ptr<vr::Sprite> LoadRankIcon(int rank);
    static std::shared_ptr<vr::Sprite> LoadSquareIcon(int squareId);
    static std::shared_ptr<vr::Font> LoadFont(std::string_view languageType);
    static std::shared_ptr<vr::Template> LoadItem(int typeId);

    // Path helpers, public for the path rules' own users and tests.
    // One "/" between folder and name; none added after a trailing "/"; the name alone when
    // the folder is empty.
    static std::string Join(std::string_view folder, std::string_view name);
    // Folder joined with a name that comes from data (ids, names): nothing, with an error,
    // when the name is not one plain path segment.
    static std::optional<std::string> JoinName(std::string_view folder, std::string_view name);
    // Two-digit zero-padded decimal: 3 -> "03", 123 -> "123".
    static std::string D2(int n);
    // The path without the extension of its last segment.
    static std::string StripExtension(std::string_view path);
    // What the core load looks up: nothing for pooled or editor-style requests and for
    // unsafe paths.
    static std::optional<std::string> LookupPath(std::string_view resPath, bool usePool = false);
    static std::string WithPrefabExtension(std::string_view path);

protected:
    // The highlighted-information level: silent unless the log is verbose.
    static void LogShowy(const std::string& text) { GameDebug::LogShowy(text); }
};
