#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class ToggleGroup;
}
class ListToggleItem;

// A group of toggle items (tabs) of which one is selected; tells its owner which id the user
// picks.
class ListTogglesGroup : public vr::Component {
    VR_COMPONENT(ListTogglesGroup, vr::Component)
public:
    using Callback = std::function<void(int)>;
    static void Describe(vr::TypeBuilder<ListTogglesGroup>& t);

    vr::Handle<vr::ToggleGroup> m_Group; // the toggle group on the object when unset
    std::vector<vr::Handle<ListToggleItem>> toggleItems; // the items below when empty
    Callback onSelect;
    int m_SelectIndex = -1;

    // Items keep their own ids.
    void Init(Callback select, int defaultValue);
    // Items take the ids by position (their position where the list is too short).
    void Init(Callback select, int defaultValue, const std::vector<int>& ids);

protected:
    void awake() override;

private:
    void Setup(Callback select, int defaultValue, const std::vector<int>* ids);
};
