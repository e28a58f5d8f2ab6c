#pragma once
#include "engine/core/Component.h"
#include "game/battle/EntityType.h"

class BattleController;

// Every object taking part in a battle.
class ViewEntity : public vr::Component {
    VR_ABSTRACT_COMPONENT(ViewEntity, vr::Component)
public:
    // The entity kind of this class; a class with a kind declares its own constant and
    // returns it from entityType().
    static constexpr int classEntityType = EntityType::none;

    // The nearest controller above (any subclass), looked up live: entities are re-parented.
    BattleController* battleController() const;
    virtual int entityType() const { return classEntityType; }
};
