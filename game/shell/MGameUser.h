#pragma once
#include "game/shell/GameUser.h"

// The runner's profile: the base profile plus the role the player runs with, which only the
// stored record sets.
class MGameUser : public GameUser {
public:
    int32_t curRoleId() const { return m_CurRoleId; }
    int32_t curSkinId() const { return m_CurSkinId; }
    // Bought skins; the plain one (0) is owned without being listed.
    const std::optional<std::vector<int32_t>>& ownedSkins() const { return m_OwnedSkins; }
    bool OwnsSkin(int32_t skinId) const;
    int32_t lastBonusDate() const { return m_LastBonusDate; }

    // Pays `price` and wears the skin, in one save. False, with nothing changed, when the
    // skin is owned already or the coins fall short.
    bool BuySkin(int32_t skinId, int price);
    // Wears an owned skin (one save); false for one not owned.
    bool WearSkin(int32_t skinId);
    // Records a collected login bonus: `day` joins the collected days (which start again when
    // `newRound`), `date` is kept and the coins are paid, in one save.
    void CollectLoginBonus(int32_t day, int32_t date, int coins, bool newRound);
    std::unique_ptr<LocalUserData> GetLocalUserData() const override;

protected:
    void _Init(const LocalUserData& localUserData) override;

private:
    int32_t m_CurRoleId = 0;
    int32_t m_CurSkinId = 0;
    std::optional<std::vector<int32_t>> m_OwnedSkins;
    int32_t m_LastBonusDate = 0;
};
