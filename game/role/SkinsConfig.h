#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/role/SkinConfig.h"

// Authoring only: the skins as asset references, from which the skin configuration file is
// written. Nothing happens at run time.
class SkinsConfig : public vr::Component {
    VR_COMPONENT(SkinsConfig, vr::Component)
public:
    static void Describe(vr::TypeBuilder<SkinsConfig>& t);

    // Where the authoring tool writes the configuration file.
    static std::string filePath();

    std::vector<SkinConfig> skinConfigs;
};
