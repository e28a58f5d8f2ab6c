#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Text;
class Toggle;
class ToggleGroup;
} // namespace vr

// One toggle of a list or a tab bar. It reports the user switching it on, not changes made in
// code, nor any made in the first half second (scaled) while the list is being set up.
class ListToggleItem : public vr::Component {
    VR_COMPONENT(ListToggleItem, vr::Component)
public:
    using Callback = std::function<void(int)>;
    static void Describe(vr::TypeBuilder<ListToggleItem>& t);
    static constexpr float kSetupQuietTime = 0.5f;

    int itemId = 0; // "id" in templates (Object::id() is the engine's identity)
    vr::Handle<vr::Text> titleText; // the first text below when unset
    vr::Handle<vr::Toggle> m_Toggle; // the toggle on the object when unset
    bool InCodeSetIsOn = false;

    void Init(vr::ToggleGroup* group, int newId, const std::string& itemTitle, Callback onValueChange);
    void Init(int newId, const std::string& itemTitle, Callback onValueChange);
    void Init(int newId, Callback onValueChange);

    bool isOn() const;
    // Changes the toggle without reporting it.
    void isOn(bool on);
    void SetInteractable(bool interact);
    void Clear() { m_OnValueChange = nullptr; }
    std::string title() const;
    void title(const std::string& value);

protected:
    void awake() override;
    void onDestroy() override { Clear(); }
    virtual void OnToggleValueChange(bool isOn);

private:
    void OnValueChange(bool isOn);

    Callback m_OnValueChange;
    double m_QuietUntil = 0;
    int m_Listener = 0;
};
