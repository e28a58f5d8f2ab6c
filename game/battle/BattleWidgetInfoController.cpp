/*
 * Finds the widget cache on this object, or adds one, and keeps a handle to it for later calls.
 */
#include "game/battle/BattleWidgetInfoController.h"

VR_REGISTER_COMPONENT(BattleWidgetInfoController);

WidgetCache* BattleWidgetInfoController::widgetCache() {
    if (!m_WidgetCache) {
        WidgetCache* found = gameObject()->getComponent<WidgetCache>();
        m_WidgetCache = found ? found : gameObject()->addComponent<WidgetCache>();
    }
    return m_WidgetCache.get();
}
