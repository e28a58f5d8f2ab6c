/*
 * Latches the flag before running the action, so a nested Update cannot fire it twice; a NaN time
 * never fires.
 */
#include "game/role/ActionEvent.h"

void ActionEvent::Update(float curTime) {
    if (m_Flag || !(curTime >= m_TriggerTime)) return;
    m_Flag = true;
    if (m_Action) m_Action();
}
