#pragma once

class MapListItem;

// What the level list panel reports.
class IMapListPanel {
public:
    virtual ~IMapListPanel() = default;
    virtual void OnSelectItem(MapListItem* item) = 0;
    virtual void OnClickGoBack() = 0;
};
