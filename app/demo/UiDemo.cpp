/*
 * Each handler changes its one field and rewrites the whole "ui" entry, so the report is up to
 * date after every event and needs no closing step.
 */
#include "app/demo/UiDemo.h"

#include "engine/core/Engine.h"

namespace vr {

void UiDemo::Describe(TypeBuilder<UiDemo>& t) {
    t.method("OnStart", &UiDemo::OnStart)
        .method("OnShop", &UiDemo::OnShop)
        .method("OnLevel", &UiDemo::OnLevel)
        .method("OnToggle", &UiDemo::OnToggle)
        .method("OnVolume", &UiDemo::OnVolume);
}

void UiDemo::OnStart() {
    ++starts;
    report();
}

void UiDemo::OnShop() {
    ++shops;
    report();
}

void UiDemo::OnLevel(int level) {
    lastLevel = level;
    report();
}

// The new state is ignored: switching on and switching off both count.
void UiDemo::OnToggle(int) {
    ++toggles;
    report();
}

void UiDemo::OnVolume(float value) {
    volume = value;
    report();
}

void UiDemo::report() const {
    // Without a current engine the count is still kept, but nothing is written.
    if (Engine* e = Engine::tryCurrent())
        e->report()["ui"] = {{"starts", starts}, {"shops", shops}, {"lastLevel", lastLevel}, {"toggles", toggles}, {"volume", volume}};
}

VR_REGISTER_COMPONENT(UiDemo);

} // namespace vr
