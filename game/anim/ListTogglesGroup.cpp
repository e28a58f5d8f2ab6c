/*
 * Hands the items of a tab group their ids and one shared callback, then selects the default. A
 * user's pick travels from the item through that callback, which records the id in m_SelectIndex
 * before telling onSelect. Selections made by Setup bypass the items' reporting.
 */
#include "game/anim/ListTogglesGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "game/anim/ListToggleItem.h"

VR_REGISTER_COMPONENT(ListTogglesGroup);

void ListTogglesGroup::Describe(vr::TypeBuilder<ListTogglesGroup>& t) {
    t.field("m_Group", &ListTogglesGroup::m_Group).field("toggleItems", &ListTogglesGroup::toggleItems);
}

void ListTogglesGroup::awake() {
    if (!m_Group) m_Group = gameObject()->getComponent<vr::ToggleGroup>();
    if (toggleItems.empty())
        for (ListToggleItem* item : gameObject()->getComponentsInChildren<ListToggleItem, true>(true))
            toggleItems.emplace_back(item);
}

void ListTogglesGroup::Init(Callback select, int defaultValue) { Setup(std::move(select), defaultValue, nullptr); }

void ListTogglesGroup::Init(Callback select, int defaultValue, const std::vector<int>& ids) {
    Setup(std::move(select), defaultValue, &ids);
}

void ListTogglesGroup::Setup(Callback select, int defaultValue, const std::vector<int>* ids) {
    onSelect = std::move(select);
    const vr::Handle<ListTogglesGroup> self(this);
    // Captures a handle because the items keep this callback and may outlive the group.
    auto forward = [self](int picked) {
        if (!self) return;
        self->m_SelectIndex = picked;
        if (self->onSelect) self->onSelect(picked);
    };
    for (size_t i = 0; i < toggleItems.size(); ++i) {
        ListToggleItem* item = toggleItems[i].get();
        if (!item) continue;
        int itemId = item->itemId;
        // With ids {5, 7} and three items, the items get 5, 7 and, by position, 2.
        if (ids) itemId = i < ids->size() ? (*ids)[i] : static_cast<int>(i);
        item->Init(m_Group.get(), itemId, "", forward);
        // Everything is switched off first, so a selection left from an earlier setup does not
        // remain beside the default.
        item->isOn(false);
    }
    for (auto& handle : toggleItems) {
        ListToggleItem* item = handle.get();
        // The first item with a matching id wins. When none matches, onSelect is not called and
        // m_SelectIndex keeps its value.
        if (!item || item->itemId != defaultValue) continue;
        item->isOn(true);
        m_SelectIndex = defaultValue;
        // isOn(true) is silent by design, so the owner is told directly.
        if (onSelect) onSelect(defaultValue);
        return;
    }
}
