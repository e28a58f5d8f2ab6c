/*
 * Plain values for one entry: ShopPanel groups them by type, and ShopItem::Init turns them into
 * texts and visibility.
 */
#pragma once
#include <cstdint>
#include <string>

// One goods entry of the shop.
struct ShopItemData {
    std::string goodsId;
    int32_t type = 0;
    std::string name;
    int32_t value = 0;
    std::string priceStr;
    bool showDiamond = false;
    bool showLimitTips = false;
    bool showDesc = false;
    std::string desc;
    bool showNum = false;
    int32_t num = 0;
};
