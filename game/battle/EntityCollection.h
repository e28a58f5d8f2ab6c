#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"

// Entities numbered by the order they were added: an entity's index is its id.
class EntityCollection {
public:
    int entitisCount() const { return static_cast<int>(m_Entities.size()); }
    // Appends a live entity; empty or destroyed ones are not added.
    void AddEntity(ViewEntity* entity);
    // The id the next added entity gets.
    int GetCurEntityId() const { return entitisCount(); }
    // The entity of that id as T (exactly T or a subclass), else null; a bad id logs an error.
    template <class T> T* GetEntity(int entityId) const { return dynamic_cast<T*>(EntityAt(entityId)); }

private:
    ViewEntity* EntityAt(int entityId) const;

    std::vector<vr::Handle<ViewEntity>> m_Entities;
};
