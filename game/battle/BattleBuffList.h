#pragma once
#include <memory>
#include <vector>

class BattleBuff;

// A character's active buffs, in the order added. Routers share the buffs (a dropped buff
// may still get its exit call).
class BattleBuffList {
public:
    using Items = std::vector<std::shared_ptr<BattleBuff>>;

    void Add(std::shared_ptr<BattleBuff> buff);
    // One frame, by index: an expired buff is removed and gets OnExpired, the one moving into
    // its place is examined next; any other buff gets its Update. Buffs added meanwhile are
    // kept and stepped in the same pass.
    void Step();
    void Clear() { m_Items.clear(); }

    const Items& items() const { return m_Items; }
    bool empty() const { return m_Items.empty(); }
    size_t size() const { return m_Items.size(); }
    // Totals over the list's life.
    long long addedCount() const { return m_Added; }
    long long expiredCount() const { return m_Expired; }

private:
    Items m_Items;
    long long m_Added = 0;
    long long m_Expired = 0;
};
