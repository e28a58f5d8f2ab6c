/*
 * Fills the level list with one copy of a template item per data entry and passes presses on to a
 * listener. Init rebuilds the whole list, so MarkLevel must be called again after it. An item's
 * press goes through OnSelectItem to the listener, which is reached only while its owner exists.
 */
#include "game/meta/MapListPanel.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "game/meta/IMapListPanel.h"
#include "game/meta/MapListItem.h"
#include "game/util/EngineFunctions.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(MapListPanel);

MapListPanel::MapListPanel(const MapListPanel& other)
    : PanelCommon(other), itemParent(other.itemParent), MapListItemPref(other.MapListItemPref) {}

void MapListPanel::Describe(vr::TypeBuilder<MapListPanel>& t) {
    t.field("itemParent", &MapListPanel::itemParent)
        .field("MapListItemPref", &MapListPanel::MapListItemPref)
        .method("GoBack", &MapListPanel::GoBack);
}

void MapListPanel::awake() {
    PanelCommon::awake();
    // The template itself stays hidden; only its copies are shown.
    if (MapListItem* pref = MapListItemPref.get()) pref->gameObject()->setActive(false);
}

void MapListPanel::Init(std::shared_ptr<const MapListPanelData> data, vr::Component* owner, IMapListPanel* listener) {
    m_Data = std::move(data);
    m_ListenerOwner = vr::Handle<vr::Component>(owner);
    // The interface pointer cannot tell whether its object is alive, so it is kept only together
    // with an owner. `owner` should be the component that implements `listener`.
    m_IMapListPanel = owner ? listener : nullptr;
    // Cleared before the checks, so missing data leaves an empty list rather than the old items.
    EngineFunctions::ClearList(&m_ItemList);
    if (!m_Data || !MapListItemPref || !itemParent) return;
    vr::SceneObject* pref = MapListItemPref->gameObject();
    const vr::Handle<MapListPanel> self(this);
    m_ItemList.reserve(m_Data->itemDatas.size());
    for (const MapListItemData& entry : m_Data->itemDatas) {
        vr::SceneObject* copy = pref->instantiate(&itemParent->transform());
        // The template was switched off in awake, so its copy has to be switched on.
        copy->setActive(true);
        copy->transform().setLocalPosition({0.f, 0.f, 0.f});
        auto* item = copy->getComponent<MapListItem>();
        m_ItemList.emplace_back(item);
        vr::guarded("MapListItem.Init", [&] {
            item->Init(entry, [self](MapListItem* chosen) {
                if (MapListPanel* panel = self.get()) panel->OnSelectItem(chosen);
            });
        });
    }
}

void MapListPanel::MarkLevel(int level) {
    for (const auto& handle : m_ItemList)
        if (MapListItem* item = handle.get()) item->SetCurrent(item->level() == level);
}

// Null once the owner is gone, which turns later presses into no-ops.
IMapListPanel* MapListPanel::listener() const { return m_ListenerOwner ? m_IMapListPanel : nullptr; }

void MapListPanel::OnSelectItem(MapListItem* item) {
    if (IMapListPanel* l = listener()) l->OnSelectItem(item);
}

void MapListPanel::GoBack() {
    if (IMapListPanel* l = listener()) l->OnClickGoBack();
}
