#pragma once
#include "engine/core/Handle.h"
#include "game/battle/MapListDisplayController.h"
#include "game/meta/IMapListPanel.h"

class MapListPanel;

// This game's level list display: over the HUD that opened it, which it returns to; choosing a
// level starts it (map chosen by the game) and makes it the level sequence's current one.
class MMapListViewController : public MapListDisplayController, public IMapListPanel {
    VR_COMPONENT(MMapListViewController, MapListDisplayController)
public:
    static constexpr const char* panelPath = "Scene/Battle/UI/MapListPanel";
    static constexpr const char* LastRequestMapListTimeKey = "LastRequestMapListTimeKey";

    MMapListViewController() = default;
    MMapListViewController(const MMapListViewController& other) : MapListDisplayController(other) {}

    // Kept for the list's refresh; an unreadable or non-finite stored value reads 0.
    static double lastRequestMapListTime();
    static void lastRequestMapListTime(double value);

    // Every level from 1 to `maxLevel`, all choosable, with the profile's stars.
    static std::unique_ptr<MapListPanelData> BuildData(int maxLevel);

    void Init(std::unique_ptr<MapListPanelData> data) { SetData(std::move(data)); }
    void SetData(std::unique_ptr<MapListPanelData> data) override;
    MapListPanel* panel() const { return m_Panel.get(); }

    void WillLoadView(LoadEnd onEnd) override;
    void WillHideView() override;
    void OnViewDelete() override;

    void OnSelectItem(MapListItem* item) override;
    void OnClickGoBack() override;

protected:
    void onDestroy() override;

private:
    void ShowData();

    vr::Handle<MapListPanel> m_Panel;
    bool m_Chosen = false;
};
