#pragma once
#include <any>

// Presents one exclusive state of an object T: enter when the state starts, process every
// frame while it lasts, exit when another state has taken over.
template <class T>
class StateProcessor {
public:
    virtual ~StateProcessor() = default;

    virtual void OnEnter(T& /*battleObject*/, const std::any& /*param*/) {}
    virtual void ActionProcess(T& battleObject, const std::any& param) = 0;
    virtual void OnExit(T& /*battleObject*/, const std::any& /*param*/) {}
};
