#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// The shared part of a list panel: where its items go, the items made so far, the template
// they are made from, and a callback once the list is built.
template <class T>
class ItemListPanel {
public:
    vr::Handle<vr::Transform> m_ItemsParent;
    std::vector<vr::Handle<T>> m_ItemsList;
    std::shared_ptr<vr::Template> itemPref;

    void SetInitEnd(std::function<void()> onInitEnd) { m_OnInitEnd = std::move(onInitEnd); }

protected:
    // A new item under the parent, or nothing without a template or a T on it.
    T* CreateItem() {
        if (!itemPref) return nullptr;
        vr::SceneObject* o = itemPref->instantiate(m_ItemsParent.get());
        T* item = o ? o->getComponentInChildren<T, true>(true) : nullptr;
        if (item) m_ItemsList.emplace_back(item);
        return item;
    }
    void InitEnd() {
        if (m_OnInitEnd) m_OnInitEnd();
    }

private:
    std::function<void()> m_OnInitEnd;
};
