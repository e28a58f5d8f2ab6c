#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

// Counts the contacts the player's own collider meets, by the other object's layer.
class RunnerDemoContacts : public vr::Component {
    VR_COMPONENT(RunnerDemoContacts, vr::Component)
public:
    void onTriggerEnter(vr::Collider& other) override;
    const std::map<std::string, int>& byLayer() const { return m_ByLayer; }

private:
    std::map<std::string, int> m_ByLayer;
};
