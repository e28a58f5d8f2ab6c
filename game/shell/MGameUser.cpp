/*
 * Moves the runner's role, skins and bonus date between memory and an MLocalUserData record.
 * Buying, wearing and collecting change the fields first and save in their last call. A field set
 * after that call would miss the save.
 */
#include "game/shell/MGameUser.h"

#include <algorithm>

#include "game/shell/MLocalUserData.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"
#include "game/util/TextForm.h"

std::unique_ptr<LocalUserData> MGameUser::GetLocalUserData() const { return MLocalUserData::User2Data(*this); }

void MGameUser::_Init(const LocalUserData& localUserData) {
    const auto* data = dynamic_cast<const MLocalUserData*>(&localUserData);
    if (!data) {
        GameDebug::LogError("MGameUser needs an MLocalUserData, got " + TextForm::TypeName(typeid(localUserData)));
        return;
    }
    GameDebug::Log(StringFormat::Format("cur Role Id:{0}", data->curRoleId));
    m_CurRoleId = data->curRoleId;
    m_OwnedSkins = data->ownedSkins;
    // The owned list is copied first because OwnsSkin reads it; a worn skin missing from it falls
    // back to 0.
    m_CurSkinId = OwnsSkin(data->curSkinId) ? data->curSkinId : 0;
    m_LastBonusDate = data->lastBonusDate;
}

bool MGameUser::OwnsSkin(int32_t skinId) const {
    return skinId == 0 || (m_OwnedSkins && std::find(m_OwnedSkins->begin(), m_OwnedSkins->end(), skinId) != m_OwnedSkins->end());
}

bool MGameUser::BuySkin(int32_t skinId, int price) {
    // A negative price is refused because subtracting it would add coins.
    if (OwnsSkin(skinId) || price < 0 || coin() < price) return false;
    // The skin changes in memory first; the coin update then saves both at once.
    if (!m_OwnedSkins) m_OwnedSkins.emplace();
    m_OwnedSkins->push_back(skinId);
    m_CurSkinId = skinId;
    UpdateCoin(coin() - price, false);
    return true;
}

bool MGameUser::WearSkin(int32_t skinId) {
    if (!OwnsSkin(skinId)) return false;
    m_CurSkinId = skinId;
    UpdateLocalData();
    return true;
}

void MGameUser::CollectLoginBonus(int32_t day, int32_t date, int coins, bool newRound) {
    auto& days = acquiredDailyReward();
    // With days 1 and 2 collected, a new round empties the list, so collecting day 1 leaves just
    // 1.
    if (!days || newRound) days.emplace();
    days->push_back(day);
    m_LastBonusDate = date;
    UpdateCoin(coin() + std::max(0, coins), false);
}
