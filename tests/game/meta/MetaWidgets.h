/*
 * Builds interface objects in code for the widget tests. Object makes a scene object with a
 * RectTransform, Add puts one component on such an object and returns it, and Label does the same
 * for text.
 */
#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Small interface pieces made in code for the widgets' tests.
struct MetaWidgets {
    static vr::SceneObject* Object(const std::string& name, vr::SceneObject* parent) {
        // A null parent makes a root object.
        vr::SceneObject* obj = vr::SceneObject::create(name, parent ? &parent->transform() : nullptr);
        obj->addComponent<vr::RectTransform>();
        return obj;
    }
    template <class T> static T* Add(const std::string& name, vr::SceneObject* parent) {
        return Object(name, parent)->addComponent<T>();
    }
    static vr::Text* Label(const std::string& name, vr::SceneObject* parent) { return Add<vr::Text>(name, parent); }
};
