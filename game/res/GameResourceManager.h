/*
 * Collects the level's resource paths as constants and builds numbered model paths from them.
 */
#pragma once
#include "game/res/ResourceManager.h"

// The runner level's paths on top of the shared ones.
class GameResourceManager : public ResourceManager {
public:
    static constexpr const char* becomeHealthFxPath = "Scene/Battle/Effects/BecomeHealthFX.prefab";
    static constexpr const char* fallSickFxPath = "Scene/Battle/Effects/FallSickFX.prefab";
    static constexpr const char* hitFxPath = "Scene/Battle/Effects/HitFX.prefab";
    // Some paths carry ".prefab" and others, like this one, do not; each is passed on as written,
    // so keep its form when editing.
    static constexpr const char* coinPath = "Scene/Battle/Widget/GoldCoin";
    // Directory constants end in a slash because names are appended directly:
    // "Scene/Battle/Widget/" plus "Bug02".
    static constexpr const char* widgeteDir = "Scene/Battle/Widget/";
    static constexpr const char* battleDir = "Scene/Battle/";
    static constexpr const char* battleEffectDir = "Scene/Battle/Effects/";
    static constexpr const char* dizzyFXPath = "Scene/Battle/Effects/xuanyun.prefab";
    static constexpr const char* growUpFxPath = "Scene/Battle/Effects/GrowUpFX.prefab";
    static constexpr const char* rescueFxPath = "Scene/Battle/Effects/RescueFX.prefab";
    static constexpr const char* pickItemFxPath = "Scene/Battle/Effects/PickItemFX";
    static constexpr const char* getItemFxPath = "Scene/Battle/Effects/GetItemFX";

    // "Scene/Battle/Widget/Bug02" for type 2.
    static std::string bugModelPath(int type) { return std::string(widgeteDir) + "Bug" + D2(type); }
};
