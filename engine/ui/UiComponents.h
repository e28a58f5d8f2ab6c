#pragma once
#include "engine/core/SceneObject.h"

namespace vr {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask;
class RectTransform;

// The UI components of one object, found in a single pass over its components. Layout and
// batching ask for all of them on every object every frame; one pass comparing registered
// types beats seven lookups each comparing type names. Same answers as the object's own
// lookups: the first live component of the exact class (a graphic or layout group: of the
// class or a subclass).
struct UiComponents {
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    ContentSizeFitter* fitter = nullptr;
    RectTransform* rect = nullptr;
    LayoutGroup* layoutGroup = nullptr;

    static UiComponents of(const SceneObject& o);

    // One of them alone: the first live component of exactly class T (as getComponent<T>).
    template <class T>
    static T* exact(const SceneObject& o) {
        const TypeInfo& wanted = typeOf<T>();
        for (const auto& c : o.components())
            if (!c->destroyed() && &c->type() == &wanted) return static_cast<T*>(c.get());
        return nullptr;
    }
};

} // namespace vr
