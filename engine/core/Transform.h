#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vr {

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of one scene object relative to its parent. The world pose is
// cached and recomputed lazily after a change anywhere above.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;

    SceneObject* gameObject() const { return owner_; }
    Transform* parent() const;
    // Re-parents; keeps the world pose unless worldPositionStays is false.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    // "a/b/c" paths among children, by name; the first match at each level.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;
    Transform* root();

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& r);
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& r);
    void setEulerAngles(const Vector3& degrees);
    void setPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void setForward(const Vector3& f);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const; // rotation only
    Vector3 inverseTransformDirection(const Vector3& d) const;
    Vector3 transformVector(const Vector3& v) const; // rotation and scale
    Vector3 inverseTransformVector(const Vector3& v) const;

    void translate(const Vector3& delta, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

    // Copies the local pose (used by clones).
    void copyLocalPose(const Transform& other);

    // Whether this node or one above it has moved, turned, scaled or been re-parented since
    // the flag was last cleared. Nothing clears it but setHasChanged(false); new nodes start
    // changed.
    bool hasChanged() const;
    void setHasChanged(bool changed);
    // The run-wide stamp of the latest change. movedSince(it) stays false until this node or
    // one above it changes, provided the world pose was read when the stamp was taken (a node
    // not read since its last change counts as moved). Lets a system skip what stood still
    // since it last looked in constant time, without touching the flag above.
    static uint64_t changeStamp();
    bool movedSince(uint64_t stamp) const { return dirty_ || worldChangedAt_ > stamp; }

private:
    friend class SceneObject;
    void invalidate();
    const Transform* parentTransform() const;

    SceneObject* owner_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.f};
    mutable Matrix4 world_{1.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    // Stamped whenever the world pose is invalidated, from this node or above.
    uint64_t worldChangedAt_ = 0;
    // Stamps from one run-wide counter: a change stamps changedAt_, a clear stamps clearedAt_,
    // so a query walks up the (short) parent chain and a write costs nothing more.
    uint64_t changedAt_ = nextChangeStamp();
    uint64_t clearedAt_ = 0;
    void markChanged() { changedAt_ = nextChangeStamp(); }
    static uint64_t nextChangeStamp();
    static uint64_t stamp_; // main thread only, like every transform write
};

} // namespace vr
