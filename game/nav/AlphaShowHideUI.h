#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/nav/ShowHideObject.h"

class ZUIAnimTools;

// Shows by fading its graphics from 0 back to the alphas they had when it was made, hides by
// fading them to 0. On an inactive object neither runs nor calls back.
class AlphaShowHideUI : public ShowHideObject {
    VR_COMPONENT(AlphaShowHideUI, ShowHideObject)
public:
    AlphaShowHideUI() = default;
    // A copy makes its own fader: the original's belongs to the original's object.
    AlphaShowHideUI(const AlphaShowHideUI& other) : ShowHideObject(other) {}
    void SetAlpha(float alpha);
    ZUIAnimTools* MZuiAnimTools();

protected:
    void awake() override;
    void _Show(Callback onEnd) override;
    void _Hide(Callback onEnd) override;

    std::vector<float> imgAlphas, txtAlphas, rawAlphas;

private:
    vr::Handle<ZUIAnimTools> m_Tools;
};
