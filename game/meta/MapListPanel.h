#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/MapListPanelData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
}
class IMapListPanel;
class MapListItem;

// The level list: one item per level in a scrolling grid, built again on every Init.
class MapListPanel : public PanelCommon {
    VR_COMPONENT(MapListPanel, PanelCommon)
public:
    MapListPanel() = default;
    MapListPanel(const MapListPanel& other);
    static void Describe(vr::TypeBuilder<MapListPanel>& t);

    vr::Handle<vr::SceneObject> itemParent;
    vr::Handle<MapListItem> MapListItemPref;

    // The listener goes with its component.
    void Init(std::shared_ptr<const MapListPanelData> data, vr::Component* owner, IMapListPanel* listener);
    // Marks the item of `level` (the player's level); the others lose the mark.
    void MarkLevel(int level);
    void OnSelectItem(MapListItem* item);
    void GoBack();
    void GoBackToView() override { GoBack(); }
    const std::vector<vr::Handle<MapListItem>>& itemList() const { return m_ItemList; }

protected:
    void awake() override;

private:
    IMapListPanel* listener() const;

    std::shared_ptr<const MapListPanelData> m_Data;
    std::vector<vr::Handle<MapListItem>> m_ItemList;
    vr::Handle<vr::Component> m_ListenerOwner;
    IMapListPanel* m_IMapListPanel = nullptr;
};
