#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/MapListPanelData.h"

namespace vr {
class SceneObject;
class Text;
} // namespace vr

// One level of the level list: its number (or "?" while locked), its stars and a mark on the
// level the player is at.
class MapListItem : public vr::Component {
    VR_COMPONENT(MapListItem, vr::Component)
public:
    using SelectCallback = std::function<void(MapListItem*)>;
    static constexpr const char* lockedText = "?";

    MapListItem() = default;
    MapListItem(const MapListItem& other);
    static void Describe(vr::TypeBuilder<MapListItem>& t);

    vr::Handle<vr::Text> lvText;
    vr::Handle<vr::Text> nameText;
    vr::Handle<vr::SceneObject> activeGo;
    vr::Handle<vr::SceneObject> disactiveGo;
    vr::Handle<vr::SceneObject> curGo;
    std::vector<vr::Handle<vr::SceneObject>> stars;

    void Init(const MapListItemData& itemData, SelectCallback onSelect);
    // Marks the player's level.
    void SetCurrent(bool current);
    // The item's button. A locked item does nothing.
    void OnClick();
    void Release() {}

    int level() const { return m_Data.level; }
    const MapListItemData& data() const { return m_Data; }

protected:
    void onEnable() override;

private:
    MapListItemData m_Data;
    SelectCallback m_OnClick;
};
