#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace vr {


// An on/off switch; its check graphic shows while on. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public PointerClickHandler {
    VR_COMPONENT(Toggle, Selectable)
public:
    static void Describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    UiEvent<bool> onValueChanged;

    void onPointerClick(PointerEventData& e) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
};

} // namespace vr
