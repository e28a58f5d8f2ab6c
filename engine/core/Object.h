#pragma once
#include <string>

#include "engine/core/ObjectTable.h"

namespace vr {

// Base of everything a Handle can point at (scene objects, components). Identity is never
// copied: a copy is a new object with its own id.
class Object {
public:
    Object() : id_(ObjectTable::instance().add(this)) {}
    Object(const Object& other) : name_(other.name_), id_(ObjectTable::instance().add(this)) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::instance().remove(id_); }

    ObjectId id() const { return id_; }
    // False once destroyed (deferred destroys are already dead to handles).
    bool alive() const { return ObjectTable::instance().get(id_) == this; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

protected:
    friend class SceneObject;
    // Empties every handle now; the memory goes later.
    void retire() { ObjectTable::instance().remove(id_); }

private:
    std::string name_;
    ObjectId id_;
};

} // namespace vr
