#pragma once
#include <cstdint>

// One day of the login bonus and how far the player got with it.
struct LoginBonusItemData {
    static constexpr int32_t Status_Lock = 1;
    static constexpr int32_t Status_CanGet = 2;
    static constexpr int32_t Status_Obtained = 3;

    int32_t day = 0;
    int32_t status = Status_Lock;
};
