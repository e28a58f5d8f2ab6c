#pragma once
#include <string_view>
#include <vector>

#include "game/role/SkinConfigData.h"

// The skin configuration file: {"dataList": [{"roleId": 1, "skinIndex": 0, ...}]}.
struct SkinConfigDataCollection {
    static constexpr const char* filePath = "Data/SkinProvidersData";

    std::vector<SkinConfigData> dataList;

    // The first entry for (roleId, skinIndex), or none.
    const SkinConfigData* GetSkinProviderData(int roleId, int skinIndex) const;

    // Text that fails to parse gives an empty collection and logs "read Error:" with the
    // reason. Missing members read as 0 or empty; a member of the wrong type does too, with
    // an error naming the entry.
    static SkinConfigDataCollection Parse(std::string_view json);
    // Reads the configuration file anew through the resource manager.
    static SkinConfigDataCollection Read();
};
