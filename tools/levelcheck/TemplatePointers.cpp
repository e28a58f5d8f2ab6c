/*
 * Maps objects of a built template tree back to the JSON they came from, so that a problem can be
 * given a place in the file. The constructor walks the JSON and the object tree side by side and
 * records a pointer for each object it matches; the Of lookups then read that record. The match
 * goes by position, so it holds only while the walk skips the same entries as the loader.
 */
#include "tools/levelcheck/TemplatePointers.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace {

std::shared_ptr<vr::Template> NestedTemplate(const nlohmann::json& node) {
    const auto path = node.find("template");
    if (path == node.end() || !path->is_string()) return nullptr;
    const auto norm = vr::AssetDatabase::normalize(path->get<std::string>());
    auto& db = vr::AssetDatabase::instance();
    if (!norm || !db.exists(*norm, typeid(vr::Template))) return nullptr;
    return db.load<vr::Template>(*norm);
}

// Whether the loader made an object of this entry (it leaves out what it cannot build).
bool Built(const nlohmann::json& node) {
    return node.is_object() && (!node.contains("template") || NestedTemplate(node));
}

} // namespace

// The record keeps raw addresses of JSON nodes and objects, so both trees must outlive this object
// and stay where they are.
TemplatePointers::TemplatePointers(const nlohmann::json& root, const vr::SceneObject& prototype) {
    Walk(&root, prototype, "");
}

void TemplatePointers::Walk(const nlohmann::json* node, const vr::SceneObject& object, const std::string& pointer) {
    m_Places[&object] = {pointer, node};
    const auto& children = object.children();
    size_t cursor = 0;
    if (node && node->contains("template")) {
        const auto nested = NestedTemplate(*node);
        // Children from the nested template come first, then those the instance adds. With two
        // nested children out of three, the first two get the instance's pointer and the third
        // gets "/children/0".
        cursor = nested ? std::min(nested->prototype().children().size(), children.size()) : 0;
        for (size_t i = 0; i < cursor; ++i) Walk(nullptr, *children[i], pointer);
    }
    if (!node) {
        for (auto& child : children) Walk(nullptr, *child, pointer);
        return;
    }
    const auto list = node->find("children");
    if (list == node->end() || !list->is_array()) return;
    // The index k counts JSON entries and cursor counts built objects. If the middle one of three
    // entries was not built, the second object still gets "/children/2".
    for (size_t k = 0; k < list->size() && cursor < children.size(); ++k)
        if (Built((*list)[k])) Walk(&(*list)[k], *children[cursor++], pointer + "/children/" + std::to_string(k));
}

std::string TemplatePointers::Of(const vr::SceneObject& object) const {
    const auto it = m_Places.find(&object);
    // The root's recorded pointer is empty, so it becomes "/" to differ from an unknown object,
    // which gives "".
    return it == m_Places.end() ? "" : (it->second.pointer.empty() ? "/" : it->second.pointer);
}

std::string TemplatePointers::Of(const vr::Component& component, std::string_view field) const {
    const vr::SceneObject& object = *component.gameObject();
    const auto it = m_Places.find(&object);
    if (it == m_Places.end()) return "";
    const nlohmann::json* node = it->second.node;
    // Components below an instance have no node of their own here, so they fall through to the
    // instance's pointer.
    if (node) {
        const auto list = node->find("components");
        if (list != node->end() && list->is_array()) {
            for (size_t k = 0; k < list->size(); ++k) {
                const auto& c = (*list)[k];
                if (c.is_object() && c.value("type", "") == component.type().name)
                    return it->second.pointer + "/components/" + std::to_string(k) +
                           (c.contains(std::string(field)) ? "/" + std::string(field) : "");
            }
        }
    }
    return Of(object);
}
