#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "game/battle/IBattleControllerView.h"

namespace vr {
class Template;
}

// What the battle HUD will do for numbers, in small: each one is a white outlined text that
// pops up over the role and lives one second.
class BattleDemoView : public vr::Component, public IBattleControllerView {
    VR_COMPONENT(BattleDemoView, vr::Component)
public:
    static constexpr const char* numberTemplate = "Demo/BattleNumber";

    NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp, vr::Vector3 targetUVPos,
                          bool follow) override;
    void setCamera(vr::Camera* camera) { m_Camera = camera; }
    int shown() const { return m_Shown; }

private:
    vr::Handle<vr::Camera> m_Camera;
    std::shared_ptr<vr::Template> m_Number;
    int m_Shown = 0;
};
