#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

// Stateless helpers for scene objects and time texts. Main thread only.
class EngineFunctions {
public:
    // Destroys (at the end of the frame) the object of every element that still exists, in list
    // order, then empties the list; a null list does nothing. Elements are handles to scene
    // objects, transforms or components.
    template <class T>
    static void ClearList(std::vector<vr::Handle<T>>* list) {
        if (!list) return;
        for (const auto& element : *list)
            if (T* target = element.get()) ObjectOf(target)->destroy();
        list->clear();
    }

    // "hh:mm:ss" under a day, else "<d>d hh:mm:ss"; whole seconds, negative and NaN as 0.
    static std::string TimeToDHMS(double secondsd);
    // "mm:ss" with the minutes not limited to 59.
    static std::string TimeToMS(double secondsd);
    // The first object named `name` among `trans` and its active descendants, depth-first.
    static vr::Transform* FindInChild(vr::Transform* trans, std::string_view name);
    // The object's layer and that of every active descendant.
    static void SetLayerWithChilds(vr::SceneObject* obj, int layer);
    static void SetGameObjLayer(vr::SceneObject* obj, int layerChild) { SetLayerWithChilds(obj, layerChild); }
    // Names of more than 9 characters (not bytes) shortened to 8, with "..." when `showExtend`.
    static std::string GetShowedName(std::string_view name, bool showExtend);
    // `pos` turned about `center` by `angle` degrees around (0, 0, -1).
    static vr::Vector3 ClockwiseRotateAround(vr::Vector3 pos, vr::Vector3 center, float angle);

private:
    static vr::SceneObject* ObjectOf(vr::SceneObject* o) { return o; }
    static vr::SceneObject* ObjectOf(vr::Transform* t) { return t->gameObject(); }
    static vr::SceneObject* ObjectOf(vr::Component* c) { return c->gameObject(); }
    // Truncated toward zero, clamped to [0, a century of seconds].
    static long long WholeSeconds(double seconds);
};
