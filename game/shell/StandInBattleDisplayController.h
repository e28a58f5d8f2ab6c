#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "game/nav/ViewController.h"

namespace vr {
class SceneObject;
}
class BattleData;

// Stands where the level will be: a panel with the level number, its map, the coins and the
// next and replay buttons. With the bot playing it presses next after a second.
class StandInBattleDisplayController : public ViewController {
    VR_COMPONENT(StandInBattleDisplayController, ViewController)
public:
    static constexpr const char* panelPath = "Scene/Launch/StandInBattlePanel";
    static constexpr float autoNextDelay = 1.f;

    static void Describe(vr::TypeBuilder<StandInBattleDisplayController>& t);

    // Set by whoever opens the display, before its view loads.
    void SetData(std::unique_ptr<BattleData> data) { m_Data = std::move(data); }
    const BattleData* data() const { return m_Data.get(); }
    vr::SceneObject* panel() const { return m_Panel.get(); }

    void DidLoadView() override;
    void OnLoadedViewEnd() override;
    void WillHideView() override;
    void OnViewDelete() override;

    void OnNextClick();
    void OnReplayClick();
    // Clicks the next button as a player would.
    void PressNext();

private:
    void BuildPanel();
    void ShowData();
    void SetText(const char* path, const std::string& text) const;

    std::shared_ptr<BattleData> m_Data; // shared: a display copy shows the same level
    vr::Handle<vr::SceneObject> m_Panel;
};
