#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class SceneObject;
class Slider;
} // namespace vr
class BattleController;
class MBattleController;

// The fever bar: eases towards the player's fever progress every frame and shows its fever
// look while the player is in fever.
class FeverProgressUI : public vr::Component {
    VR_COMPONENT(FeverProgressUI, vr::Component)
public:
    static constexpr float followFactor = 0.1f;
    static constexpr float emptyBelow = 0.02f;

    FeverProgressUI() = default;
    FeverProgressUI(const FeverProgressUI& other)
        : vr::Component(other), progress(other.progress), normalGo(other.normalGo), feverGo(other.feverGo) {}
    static void Describe(vr::TypeBuilder<FeverProgressUI>& t);

    vr::Handle<vr::Slider> progress;
    vr::Handle<vr::SceneObject> normalGo;
    vr::Handle<vr::SceneObject> feverGo;

    void Init(BattleController* controller);

protected:
    void start() override;
    void update() override;

private:
    static void Show(vr::SceneObject* obj, bool on);

    vr::Handle<MBattleController> m_MBattleController;
};
