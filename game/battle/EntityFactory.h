#pragma once
#include "engine/core/SceneObject.h"
#include "game/battle/ViewEntity.h"

// Makes entities at run time: a new object named after the class, carrying one T.
class EntityFactory {
public:
    template <class T> static T* NewViewEntity(vr::Transform* parent = nullptr) {
        vr::SceneObject* object = vr::SceneObject::create(vr::typeOf<T>().name, parent);
        return object->addComponent<T>();
    }
    template <class T> static ViewEntity* CreateEntity(vr::Transform* parent = nullptr) {
        return NewViewEntity<T>(parent);
    }
};
