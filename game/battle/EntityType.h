#pragma once

// The kinds of entity a class may declare (ViewEntity::entityType).
struct EntityType {
    static constexpr int none = -1;
    static constexpr int player = 0;
    static constexpr int child = 1;
    static constexpr int home = 2;
};
