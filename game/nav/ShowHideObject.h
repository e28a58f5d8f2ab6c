#pragma once
#include <functional>

#include "engine/core/Component.h"

// Something that shows and hides itself with an animation of its own.
class ShowHideObject : public vr::Component {
    VR_ABSTRACT_COMPONENT(ShowHideObject, vr::Component)
public:
    using Callback = std::function<void()>;

    static void Describe(vr::TypeBuilder<ShowHideObject>& t);

    bool isShowing = false;
    float showAnimTime = 0.2f;
    float hideAnimTime = 0.2f;

    virtual void Show(Callback onEnd);
    virtual void Hide(Callback onEnd);

protected:
    virtual void _Show(Callback onEnd) = 0;
    virtual void _Hide(Callback onEnd) = 0;
};
