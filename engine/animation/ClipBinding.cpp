/*
 * Resolves animation curves once into numbered float slots, so that playing a clip needs no search
 * for child objects. bind() walks the curves, finds or creates the target of each, and gives every
 * distinct property one slot plus a rest value read from the scene at that moment. slotsOf() then
 * maps a clip's curves to slots, and apply() writes an array holding one float per slot to the
 * objects. A slot is an index both into rest_ and into that array, so an array filled before a new
 * bind() no longer fits.
 */
#include "engine/animation/ClipBinding.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace vr {
namespace {

bool anySlot(const int (&slots)[3]) { return slots[0] >= 0 || slots[1] >= 0 || slots[2] >= 0; }

// Works on a copy of v, so components without a slot keep the value passed in.
Vector3 withSlots(Vector3 v, const int (&slots)[3], const std::vector<float>& values) {
    for (int c = 0; c < 3; ++c)
        if (slots[c] >= 0) v[c] = values[slots[c]];
    return v;
}

} // namespace

void ClipBinding::clear() {
    targets_.clear();
    targetByPath_.clear();
    clipSlots_.clear();
    rest_.clear();
    bound_ = false;
}

// Each slot list runs parallel to clip->curves. A clip listed twice is skipped, since a second
// pass would append its slots again. Clips are keyed by address and not owned.
void ClipBinding::bind(SceneObject& root, const std::vector<const AnimationClip*>& clips) {
    clear();
    for (const AnimationClip* clip : clips) {
        if (!clip || clipSlots_.count(clip)) continue;
        auto& slots = clipSlots_[clip];
        slots.reserve(clip->curves.size());
        for (const auto& curve : clip->curves) slots.push_back(slotFor(root, curve));
    }
    bound_ = true;
}

const std::vector<int>& ClipBinding::slotsOf(const AnimationClip* clip) const {
    // Static, so that a reference can be returned for an unknown clip.
    static const std::vector<int> none;
    auto it = clipSlots_.find(clip);
    return it == clipSlots_.end() ? none : it->second;
}

int ClipBinding::targetFor(SceneObject& root, const std::string& path) {
    if (auto it = targetByPath_.find(path); it != targetByPath_.end()) return it->second;
    SceneObject* object = path.empty() ? &root : root.findChild(path);
    int index = -1;
    if (!object) {
        Log::warning("Animator on \"" + root.name() + "\": no child \"" + path + "\" to animate");
    } else {
        Target t;
        t.object = object;
        // Taken once at bind time, because a quaternion does not give back unique Euler angles;
        // axes without a curve are later filled from here.
        t.restEuler = object->transform().localEulerAngles();
        targets_.push_back(std::move(t));
        index = static_cast<int>(targets_.size()) - 1;
    }
    // A miss is stored as -1 too, so a missing child is searched for and warned about once per
    // bind, not once per curve.
    targetByPath_[path] = index;
    return index;
}

int ClipBinding::slotFor(SceneObject& root, const ClipCurve& curve) {
    const int ti = targetFor(root, curve.path);
    if (ti < 0) return -1;
    // The reference stays valid because targets_ does not grow again during this call.
    Target& t = targets_[ti];
    int* slot = nullptr;
    const int ch = static_cast<int>(curve.channel);
    // The <= chain relies on the enum order: position, rotation, scale, then the rest. PositionY
    // gives ch - PositionX = 1 and so selects position[1].
    if (curve.channel <= ClipChannel::PositionZ) slot = &t.position[ch - int(ClipChannel::PositionX)];
    else if (curve.channel <= ClipChannel::RotationZ) slot = &t.rotation[ch - int(ClipChannel::RotationX)];
    else if (curve.channel <= ClipChannel::ScaleZ) slot = &t.scale[ch - int(ClipChannel::ScaleX)];
    else if (curve.channel == ClipChannel::Active) slot = &t.active;
    else {
        // Looked up only when a material curve needs it, so objects that merely move need no
        // renderer.
        if (!t.renderer) t.renderer = t.object->getComponentDerived<MeshRenderer>();
        if (!t.renderer) {
            Log::warning("Animator on \"" + root.name() + "\": \"" + t.object->name() + "\" has no renderer to animate");
            return -1;
        }
        MaterialSlot* m = nullptr;
        for (auto& existing : t.materials)
            if (existing.property == curve.materialProperty) m = &existing;
        if (!m) {
            t.materials.push_back({curve.materialProperty});
            m = &t.materials.back();
        }
        m->colour = curve.channel != ClipChannel::MaterialFloat;
        slot = &m->value[m->colour ? ch - int(ClipChannel::MaterialColorR) : 0];
    }
    // Curves of several clips on one property share its slot, and only the first reads the rest
    // value. With two slots taken, a new property gets slot 2 and its rest value becomes rest_[2].
    if (*slot < 0) {
        *slot = static_cast<int>(rest_.size());
        rest_.push_back(restValue(t, curve));
    }
    return *slot;
}

float ClipBinding::restValue(const Target& t, const ClipCurve& curve) const {
    const Transform& tr = t.object->transform();
    const int ch = static_cast<int>(curve.channel);
    if (curve.channel <= ClipChannel::PositionZ) return tr.localPosition()[ch - int(ClipChannel::PositionX)];
    if (curve.channel <= ClipChannel::RotationZ) return t.restEuler[ch - int(ClipChannel::RotationX)];
    if (curve.channel <= ClipChannel::ScaleZ) return tr.localScale()[ch - int(ClipChannel::ScaleX)];
    if (curve.channel == ClipChannel::Active) return t.object->activeSelf() ? 1.f : 0.f;
    const Material* m = t.renderer->activeMaterial();
    if (!m) return curve.channel == ClipChannel::MaterialFloat ? 0.f : 1.f;
    if (curve.channel == ClipChannel::MaterialFloat) return m->getFloat(curve.materialProperty);
    return m->getColor(curve.materialProperty).vec()[ch - int(ClipChannel::MaterialColorR)];
}

void ClipBinding::apply(const std::vector<float>& values) const {
    for (const Target& t : targets_) {
        SceneObject* o = t.object.get();
        if (!o) continue;
        Transform& tr = o->transform();
        // A pose that holds still writes nothing: the node (and physics) keep it as unmoved.
        if (anySlot(t.position))
            if (const Vector3 p = withSlots(tr.localPosition(), t.position, values); p != tr.localPosition())
                tr.setLocalPosition(p);
        // Starts from restEuler, not the live rotation, so free axes do not drift through repeated
        // conversion. The comparison is exact, hence the normalising.
        if (anySlot(t.rotation))
            if (const Quaternion r = math::fromEuler(withSlots(t.restEuler, t.rotation, values));
                glm::normalize(r) != tr.localRotation())
                tr.setLocalRotation(r);
        if (anySlot(t.scale))
            if (const Vector3 s = withSlots(tr.localScale(), t.scale, values); s != tr.localScale()) tr.setLocalScale(s);
        if (t.active >= 0) {
            // A blend of on and off can lie between 0 and 1; exactly 0.5 counts as off.
            const bool on = values[t.active] > 0.5f;
            if (o->activeSelf() != on) o->setActive(on);
        }
        if (t.materials.empty()) continue;
        MeshRenderer* r = t.renderer.get();
        if (!r) continue;
        Material& m = r->material();
        for (const auto& slot : t.materials) {
            if (!slot.colour) {
                m.setFloat(slot.property, values[slot.value[0]]);
                continue;
            }
            // Starts from the current colour so channels without a curve survive: an alpha-only
            // clip leaves r, g and b alone.
            Vector4 c = m.getColor(slot.property).vec();
            for (int i = 0; i < 4; ++i)
                if (slot.value[i] >= 0) c[i] = values[slot.value[i]];
            m.setColor(slot.property, Color{c.x, c.y, c.z, c.w});
        }
    }
}

} // namespace vr
