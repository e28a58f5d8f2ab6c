#include "game/role/SkinsConfig.h"

#include "engine/assets/AssetDatabase.h"

VR_REGISTER_COMPONENT(SkinsConfig);

void SkinsConfig::Describe(vr::TypeBuilder<SkinsConfig>& t) { t.field("skinConfigs", &SkinsConfig::skinConfigs); }

// Our resource tree plays the part of the engine's resources folder.
std::string SkinsConfig::filePath() {
    return (vr::AssetDatabase::instance().root() / "Data" / "SkinProvidersData.bytes").string();
}
