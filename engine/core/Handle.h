#pragma once
#include "engine/core/Object.h"

namespace vr {

// Weak reference to a scene object or component: cheap to copy, empty once the target is
// destroyed (by destroy or destroy-now). Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : id_(target ? target->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectTable::instance().get(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

    ObjectId id() const { return id_; }
    static Handle fromId(ObjectId id) {
        Handle h;
        h.id_ = id;
        return h;
    }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

} // namespace vr
