#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/role/RolePerformanceUI.h"

// A preview screen for the model show set: skin buttons, drag to turn, tap to perform, Close.
// Headless, it plays a fixed script (skins, a 90-pixel drag, a tap, a release) and reports
// what the set did under "roleShow".
class RoleShowDemo : public vr::Component {
    VR_COMPONENT(RoleShowDemo, vr::Component)
public:
    static void Describe(vr::TypeBuilder<RoleShowDemo>& t);

    void SetSkin(int skinIndex);
    void Close();

    int roleId = 1;
    int firstSkin = 2;
    // Far from the main view, which also leaves the set's layer out.
    vr::Vector3 showPosition{400, 0, 400};

protected:
    void start() override;
    void update() override;

private:
    void Script(long long frame);
    void Report();

    vr::Handle<RolePerformanceUI> preview;
    int skinChanges = 0;
    int onEndCalls = 0;
    std::string tapAction;
};
