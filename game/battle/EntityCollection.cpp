/*
 * Keeps entities in a list that only grows, so ids do not shift.
 */
#include "game/battle/EntityCollection.h"

#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

void EntityCollection::AddEntity(ViewEntity* entity) {
    if (entity && entity->alive()) m_Entities.emplace_back(entity);
}

ViewEntity* EntityCollection::EntityAt(int entityId) const {
    if (entityId < 0 || entityId >= entitisCount()) {
        GameDebug::LogError(StringFormat::Format("entityId:{0}  m_Entities.Count:{1}", entityId, entitisCount()));
        return nullptr;
    }
    // A destroyed entity keeps its slot, and its id then gives null without an error.
    return m_Entities[static_cast<size_t>(entityId)].get();
}
