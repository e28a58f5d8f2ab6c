/*
 * Gathers, over the Inspect calls, the paths of shown templates without a ViewEntity, which Report
 * writes out after the base class's own report.
 */
#include "app/demo/RunnerWorldDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/ViewEntity.h"

VR_REGISTER_COMPONENT(RunnerWorldDemo);

void RunnerWorldDemo::Inspect(const std::string& path, vr::SceneObject& shown) {
    if (!shown.getComponentInChildren<ViewEntity, true>(true)) m_WithoutLogic.push_back(path);
}

void RunnerWorldDemo::Report() {
    TrackArtDemo::Report();
    vr::Engine::current().report()["runnerWorld"] = {{"withoutLogic", m_WithoutLogic}};
}
