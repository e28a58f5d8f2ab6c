#pragma once
#include "engine/core/Math.h"
#include "game/battle/Battle3DScene.h"

// The root of a runner level scene: the level's fog and ambient sky, the half-width of the
// running lane and the runner's map record.
class MBattle3DScene : public Battle3DScene {
    VR_COMPONENT(MBattle3DScene, Battle3DScene)
public:
    static void Describe(vr::TypeBuilder<MBattle3DScene>& t);

    std::unique_ptr<BattleMapData> ReadData(std::string_view bytes, const std::string& source) override;
    std::string GetSaveData() override;

    // Used only when their alpha is above 0.
    vr::Color ambientColor{0, 0, 0, 0};
    vr::Color fogColor{0, 0, 0, 0};
    float fogDensity = 0.01f;
    float runwayRange = 2;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    vr::Color m_OrginalAmbientColor;
};
