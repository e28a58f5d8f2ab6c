#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Serves copies of one template and takes them back for reuse.
class Pool : public vr::Component {
    VR_COMPONENT(Pool, vr::Component)

public:
    Pool() = default;
    // A copied pool starts empty: the objects it handed out belong to the original.
    Pool(const Pool& other) : vr::Component(other), m_Template(other.m_Template) {}

    void SetTemplate(std::shared_ptr<vr::Template> go) { m_Template = std::move(go); }
    const std::shared_ptr<vr::Template>& GetTemplate() const { return m_Template; }

    // A returned object (where it was left) or a new copy under the pool at local zero;
    // active. Returned objects destroyed meanwhile are skipped. Nothing without a template.
    vr::SceneObject* Gen();
    // Takes an object back and deactivates it; a second return of the same object is ignored.
    void Recycle(vr::SceneObject* go);
    // Destroys the handed-out objects.
    void Clear();

    size_t ActiveCount() const { return activeSet.size(); }
    size_t InactiveCount() const { return inactiveStack.size(); }

private:
    std::shared_ptr<vr::Template> m_Template;
    std::unordered_map<uint64_t, vr::Handle<vr::SceneObject>> activeSet;
    std::vector<vr::Handle<vr::SceneObject>> inactiveStack;
    std::unordered_set<uint64_t> inactiveKeys;
};
