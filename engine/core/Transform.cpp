/*
 * Stores a local pose per node and derives the world pose on demand. Setters write local values,
 * record the change and mark the subtree dirty; localToWorldMatrix later rebuilds the cached
 * matrix and rotation, ancestors first. World-space setters convert into the parent's space and
 * end in the local ones. Parent links and sibling order belong to SceneObject and Scene, so
 * reparenting and reordering work on their lists. One counter shared by all transforms stamps
 * changes, which lets hasChanged compare a node with its ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace vr {
namespace {
// A zero divisor gives 0, so a parent flattened on one axis does not put infinity into a child's
// scale.
float safeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }
} // namespace

const Transform* Transform::parentTransform() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::child(int index) const {
    const auto& kids = owner_->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[index]->transform();
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* found = owner_->findChild(path);
    return found ? &found->transform() : nullptr;
}

// Roots are counted in the scene's list. A detached root has no list and reports 0.
int Transform::siblingIndex() const {
    const SceneObject* p = owner_->parent();
    const std::vector<std::unique_ptr<SceneObject>>* list =
        p ? &p->children() : owner_->scene() ? &owner_->scene()->roots() : nullptr;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    SceneObject* p = owner_->parent();
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (p) list = &p->children_;
    else if (owner_->scene()) list = &owner_->scene()->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& o) { return o.get() == owner_; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    // The index refers to the list without this object. Moving A to 1 in [A,B,C] leaves [B,C] and
    // then gives [B,A,C]; anything too large ends up last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which is how setParent also refuses a node as its own
// parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform())
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("setParent: \"" + owner_->name() + "\" cannot become a child of its own descendant");
        return;
    }
    // scene_ is not updated by a move, so the object would keep its scene under a parent that has
    // none.
    if (newParent && !newParent->owner_->scene() && owner_->scene()) {
        Log::error("setParent: \"" + owner_->name() + "\" cannot move under a detached object");
        return;
    }
    // The world pose depends on the parent chain, so it must be read before detachFromParent cuts
    // the link.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Scene* scene = owner_->scene();
    std::unique_ptr<SceneObject> self = owner_->detachFromParent();
    if (newParent) {
        owner_->parent_ = newParent->owner_;
        newParent->owner_->children_.push_back(std::move(self));
    } else if (scene) {
        scene->addRoot(std::move(self));
    } else {
        Log::error("setParent: detached object \"" + owner_->name() + "\" needs a parent");
        return; // unreachable for scene objects; detached roots stay owned by their caller
    }
    if (worldPositionStays) {
        const Transform* p = parentTransform();
        if (p) {
            // Solves for the local pose that gives the old world pose. World (6,0,0) under an
            // unrotated, unscaled parent at (5,0,0) becomes local (1,0,0), and a world scale of 6
            // under a parent scale of 3 becomes 2.
            localPosition_ = p->inverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(p->rotation()) * worldRot);
            const Vector3 ps = p->lossyScale();
            localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markChanged();
    // position() above left this node clean, so the walk does reach the children.
    invalidate();
    // Comes last, since a parent with another active state makes this run hooks, which should see
    // the final pose.
    owner_->refreshHierarchyActive();
}

void Transform::invalidate() {
    if (dirty_) return; // an invalid node's whole subtree is invalid already
    dirty_ = true;
    worldChangedAt_ = nextChangeStamp();
    for (auto& c : owner_->children()) c->transform().invalidate();
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markChanged();
    dirty_ = false; // force the walk: children may be clean
    invalidate();
}
void Transform::setLocalRotation(const Quaternion& r) {
    // Normalised so that repeated small rotations do not build up a length error.
    localRotation_ = glm::normalize(r);
    markChanged();
    dirty_ = false;
    invalidate();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markChanged();
    dirty_ = false;
    invalidate();
}

Vector3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

// Rebuilds only when dirty. The recursion cleans every ancestor first, which keeps the rule
// invalidate relies on: reading a node never leaves it clean below a dirty one.
const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4 local = math::trs(localPosition_, localRotation_, localScale_);
        const Transform* p = parentTransform();
        world_ = p ? p->localToWorldMatrix() * local : local;
        // Rotation is cached apart from the matrix, where it is mixed with scale.
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::eulerAngles() const { return math::toEuler(rotation()); }

// Multiplies scales axis by axis up the chain and takes no account of rotation; it is not cached.
Vector3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vector3& p) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& r) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * r : r);
}

void Transform::setEulerAngles(const Vector3& degrees) { setRotation(math::fromEuler(degrees)); }

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& r) {
    setPosition(p);
    setRotation(r);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::setForward(const Vector3& f) { setRotation(math::lookRotation(f)); }

// Points use w = 1 and so pick up the translation. Vectors use w = 0 and get rotation and scale
// only, while directions are just rotated and keep their length. With a scale of 2 and no
// rotation, (1,0,0) becomes (2,0,0) as a vector and stays (1,0,0) as a direction.
Vector3 Transform::transformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }
Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::inverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::transformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }
Vector3 Transform::inverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.f));
}

void Transform::translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = math::fromEuler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    // Compares the squared length, so axes shorter than 1e-6 are dropped before normalize would
    // divide by almost zero.
    if (glm::dot(axis, axis) < 1e-12f) return;
    const Quaternion q = glm::angleAxis(degrees * math::kDeg2Rad, glm::normalize(axis));
    // Turns the offset from the pivot. Half a turn about y around (1,0,0) takes (2,0,0) to the
    // origin: offset (1,0,0) becomes (-1,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target at the node's own position gives no direction, so the rotation is kept.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(math::lookRotation(d, worldUp));
}

void Transform::copyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    markChanged();
    dirty_ = false;
    invalidate();
}

uint64_t Transform::stamp_ = 0;

uint64_t Transform::nextChangeStamp() { return ++stamp_; }

uint64_t Transform::changeStamp() { return stamp_; }

// Ancestors' changes count against this node's own clearedAt_, so moving a parent need not write
// to its descendants. With clearedAt_ at 7 and a parent's changedAt_ at 8 the result is true.
bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parentTransform())
        if (t->changedAt_ > clearedAt_) return true;
    return false;
}

void Transform::setHasChanged(bool changed) {
    // A new stamp is higher than all earlier ones, so it covers past changes of the ancestors too.
    // Clearing affects this node alone; its children keep their own clearedAt_.
    if (changed) markChanged();
    else clearedAt_ = nextChangeStamp();
}

} // namespace vr
