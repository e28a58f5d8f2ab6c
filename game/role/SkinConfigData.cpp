/*
 * Builds the one-line text that skin error messages use to identify an entry.
 */
#include "game/role/SkinConfigData.h"

std::string SkinConfigData::ToString() const {
    return "roleId:" + std::to_string(roleId) + "  skinIndex:" + std::to_string(skinIndex) +
           "  skinModelPath:" + skinModelPath;
}
