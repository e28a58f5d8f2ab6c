#pragma once
#include <cstdint>
#include <vector>

// One level of the level list.
struct MapListItemData {
    int32_t level = 0;
    bool active = false;
    int32_t star = 0;
};

// What the level list shows: every level in order.
struct MapListPanelData {
    std::vector<MapListItemData> itemDatas;
};
