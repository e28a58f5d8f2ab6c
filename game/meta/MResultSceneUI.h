#pragma once
#include "game/meta/ResultSceneUI.h"

// This game's result panel: the celebration effect sits up in the middle of the screen.
class MResultSceneUI : public ResultSceneUI {
    VR_COMPONENT(MResultSceneUI, ResultSceneUI)
public:
    static constexpr float fxDepth = -19.f;
    MResultSceneUI() = default;
    MResultSceneUI(const MResultSceneUI& other) : ResultSceneUI(other), fx(other.fx) {}
    static void Describe(vr::TypeBuilder<MResultSceneUI>& t);

    vr::Handle<vr::SceneObject> fx;

protected:
    void awake() override;
};
