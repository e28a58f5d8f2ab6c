#pragma once

// Presents one class of concurrent items (buffs): enter when one starts, process every frame
// while it lasts, exit once it has gone.
template <class T>
class MultiStateProcessor {
public:
    virtual ~MultiStateProcessor() = default;

    virtual void OnEnter(T& /*item*/) {}
    virtual void BuffProcess(T& item) = 0;
    virtual void OnExit(T& /*item*/) {}
    // Free for subclasses; the routers never call it.
    virtual void Release() {}
};
