/*
 * Applies a level's fog and ambient colour to the renderer when the scene starts, and puts the
 * ambient colour back when it is destroyed. It also checks the lane width on awake and reads and
 * writes the map record as GameBattleMapData.
 */
#include "game/runner/MBattle3DScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/runner/GameBattleMapData.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(MBattle3DScene);

void MBattle3DScene::Describe(vr::TypeBuilder<MBattle3DScene>& t) {
    t.field("ambientColor", &MBattle3DScene::ambientColor)
        .field("fogColor", &MBattle3DScene::fogColor)
        .field("fogDensity", &MBattle3DScene::fogDensity)
        .field("runwayRange", &MBattle3DScene::runwayRange);
}

void MBattle3DScene::awake() {
    Battle3DScene::awake();
    // A negative lane would invert the clamp.
    if (!(runwayRange >= 0)) {
        // The negated comparison also catches NaN, which a plain test for below zero would let
        // through.
        GameDebug::LogError("Level scene \"" + gameObject()->name() + "\": runwayRange " + std::to_string(runwayRange) +
                            " is not a half-width; 2 is used");
        runwayRange = 2;
    }
}

void MBattle3DScene::start() {
    Battle3DScene::start();
    vr::Renderer* renderer = vr::Renderer::tryCurrent();
    // Without a renderer the level still runs, just with no look applied.
    if (!renderer) return;
    vr::RenderSettings& settings = renderer->settings();
    // An alpha of 0 switches fog off rather than keeping the earlier setting.
    settings.fog = fogColor.a > 0;
    if (settings.fog) {
        settings.fogColor = fogColor;
        settings.fogDensity = fogDensity;
    }
    if (ambientColor.a > 0) {
        // Saved before it is overwritten, under the same alpha test that onDestroy uses to restore
        // it.
        m_OrginalAmbientColor = settings.ambientLight;
        settings.ambientLight = ambientColor;
    }
}

void MBattle3DScene::onDestroy() {
    vr::Renderer* renderer = vr::Renderer::tryCurrent();
    if (renderer && ambientColor.a > 0) renderer->settings().ambientLight = m_OrginalAmbientColor;
    Battle3DScene::onDestroy();
}

std::unique_ptr<BattleMapData> MBattle3DScene::ReadData(std::string_view bytes, const std::string& source) {
    return BattleMapData::Parse<GameBattleMapData>(bytes, source);
}

std::string MBattle3DScene::GetSaveData() {
    // The same record type that ReadData parses.
    GameBattleMapData data;
    FillSaveData(data);
    return data.ToBytes();
}
