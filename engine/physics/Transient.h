#pragma once
#include <memory>

namespace vr {

// Run-time state a component owns but never shares with its clones: a copy starts empty.
template <class T>
class Transient {
public:
    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    ~Transient() = default;

    T* get() const { return state_.get(); }
    T* operator->() const { return state_.get(); }
    T& operator*() const { return *state_; }
    explicit operator bool() const { return state_ != nullptr; }
    T& emplace() {
        state_ = std::make_unique<T>();
        return *state_;
    }
    void reset() { state_.reset(); }

private:
    std::unique_ptr<T> state_;
};

} // namespace vr
