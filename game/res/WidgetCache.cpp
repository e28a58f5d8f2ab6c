/*
 * Registers the component; its template members are defined in the header.
 */
#include "game/res/WidgetCache.h"

VR_REGISTER_COMPONENT(WidgetCache);
