#include "game/battle/BattleBuffList.h"

#include "engine/core/Guard.h"
#include "game/battle/BattleBuff.h"

void BattleBuffList::Add(std::shared_ptr<BattleBuff> buff) {
    if (!buff) return;
    m_Items.push_back(std::move(buff));
    ++m_Added;
}

void BattleBuffList::Step() {
    // By index with a local share: hooks may add buffs, which moves the items.
    for (size_t i = 0; i < m_Items.size();) {
        const std::shared_ptr<BattleBuff> buff = m_Items[i];
        if (buff->expired()) {
            m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(i));
            ++m_Expired;
            vr::guarded("Buff expiry", [&] { buff->OnExpired(); });
        } else {
            vr::guarded("Buff step", [&] { buff->Update(); });
            ++i;
        }
    }
}
