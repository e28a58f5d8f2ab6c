/*
 * Takes over a profile only if it casts to MGameUser, otherwise holds none.
 */
#include "game/shell/MGameData.h"

void MGameData::gameUser(std::unique_ptr<GameUser> user) {
    if (auto* runner = dynamic_cast<MGameUser*>(user.get())) {
        user.release();
        m_User.reset(runner);
    } else {
        m_User.reset();
    }
}
