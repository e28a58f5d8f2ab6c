/*
 * Connects a toggle to a callback that receives the item's id. awake finds the parts, starts the
 * quiet period and subscribes; the Init overloads store the id and callback, each passing on to
 * the shorter one. A change event first runs the OnToggleValueChange hook and is then filtered
 * before it may reach the callback.
 */
#include "game/anim/ListToggleItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

VR_REGISTER_COMPONENT(ListToggleItem);

void ListToggleItem::Describe(vr::TypeBuilder<ListToggleItem>& t) {
    t.field("id", &ListToggleItem::itemId).field("titleText", &ListToggleItem::titleText).field("m_Toggle", &ListToggleItem::m_Toggle);
}

void ListToggleItem::awake() {
    if (!m_Toggle) m_Toggle = gameObject()->getComponent<vr::Toggle>();
    if (!titleText) titleText = gameObject()->getComponentInChildren<vr::Text, true>(true);
    // Woken at time 10, the item reports nothing before 10.5, even for changes that do not go
    // through isOn(bool).
    m_QuietUntil = vr::Time::time() + kSetupQuietTime;
    if (m_Toggle) {
        // The listener holds a handle instead of this, so an event arriving after the item is gone
        // does nothing.
        const vr::Handle<ListToggleItem> self(this);
        m_Listener = m_Toggle->onValueChanged.addListener([self](bool on) {
            if (self) self->OnValueChange(on);
        });
    }
    // Brings the look in line with the toggle's starting state, for which no event has come.
    OnToggleValueChange(isOn());
}

void ListToggleItem::Init(vr::ToggleGroup* group, int newId, const std::string& itemTitle, Callback onValueChange) {
    if (m_Toggle) m_Toggle->setGroup(group);
    Init(newId, itemTitle, std::move(onValueChange));
}

void ListToggleItem::Init(int newId, const std::string& itemTitle, Callback onValueChange) {
    // An empty title keeps the label's present text; ListTogglesGroup relies on this.
    if (!itemTitle.empty()) title(itemTitle);
    Init(newId, std::move(onValueChange));
}

void ListToggleItem::Init(int newId, Callback onValueChange) {
    itemId = newId;
    m_OnValueChange = std::move(onValueChange);
}

// Hook for subclasses; it runs for changes by code as well as by the user.
void ListToggleItem::OnToggleValueChange(bool) {}

void ListToggleItem::OnValueChange(bool on) {
    OnToggleValueChange(on);
    const bool byUser = !InCodeSetIsOn && vr::Time::time() >= m_QuietUntil;
    if (byUser && on && m_OnValueChange) m_OnValueChange(itemId);
}

bool ListToggleItem::isOn() const { return m_Toggle && m_Toggle->isOn(); }

void ListToggleItem::isOn(bool on) {
    if (!m_Toggle) return;
    // Raised around setIsOn so that a change event fired within it is not reported as the user's.
    InCodeSetIsOn = true;
    const bool changed = m_Toggle->isOn() != on;
    m_Toggle->setIsOn(on);
    if (!changed) OnToggleValueChange(on); // the look follows even without a change event
    InCodeSetIsOn = false;
}

void ListToggleItem::SetInteractable(bool interact) {
    if (m_Toggle) m_Toggle->setInteractable(interact);
}

std::string ListToggleItem::title() const { return titleText ? titleText->text() : std::string(); }

void ListToggleItem::title(const std::string& value) {
    if (titleText) titleText->setText(value);
}
