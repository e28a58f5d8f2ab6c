/*
 * Finds an action's name by using its value as an index.
 */
#include "game/role/ActionType.h"

#include <string>

std::string ActionTypeName(ActionType type) {
    // A value of -1 turns into a huge index, so one comparison rejects both ends.
    const auto i = static_cast<size_t>(static_cast<int32_t>(type));
    if (i < vr::EnumNames<ActionType>::count) return vr::EnumNames<ActionType>::names[i];
    return std::to_string(static_cast<int32_t>(type));
}
