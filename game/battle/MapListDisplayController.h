#pragma once
#include <memory>

#include "game/battle/MapListPanelData.h"
#include "game/nav/ViewController.h"

// The level list display opened from the battle HUD. It keeps what it is given; the level
// list screen proper builds on it.
class MapListDisplayController : public ViewController {
    VR_COMPONENT(MapListDisplayController, ViewController)
public:
    MapListDisplayController() = default;
    MapListDisplayController(const MapListDisplayController& other) : ViewController(other), m_Data(other.m_Data) {}

    virtual void SetData(std::unique_ptr<MapListPanelData> data) { m_Data = std::move(data); }
    const MapListPanelData* data() const { return m_Data.get(); }

protected:
    std::shared_ptr<MapListPanelData> m_Data;
};
