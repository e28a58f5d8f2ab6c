/*
 * Lays out every row once in start() and afterwards only repeats the templates whose row has a
 * replay interval. start() fills m_Spots, which update() checks each frame, and both place their
 * copies through Show(). Report() runs last in start() because it needs both path lists complete;
 * replays do not add to them.
 */
#include "app/demo/TrackArtDemo.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

VR_REGISTER_COMPONENT(TrackArtDemo);

void TrackArtDemo::Describe(vr::TypeBuilder<TrackArtDemo>& t) {
    t.field("rows", &TrackArtDemo::rows)
        .field("startZ", &TrackArtDemo::startZ)
        .field("viewZ", &TrackArtDemo::viewZ)
        .field("view", &TrackArtDemo::view);
}

void TrackArtDemo::start() {
    if (vr::Transform* v = view.get()) v->setPosition(v->position() + vr::Vector3(0, 0, viewZ));
    float z = startZ;
    for (const TrackArtRow& row : rows) {
        // Centres the row on x = 0: three templates 2 apart start at -2 and stand at -2, 0 and 2.
        const float left = -row.spacing * float(row.templates.size() - 1) * 0.5f;
        for (size_t i = 0; i < row.templates.size(); ++i) {
            const vr::Vector3 at(left + row.spacing * float(i), 0, z);
            vr::SceneObject* shown = Show(row.templates[i], at);
            const bool draws = shown && (shown->getComponentInChildren<vr::MeshRenderer>(true) ||
                                         shown->getComponentInChildren<vr::ParticleSystem>(true));
            (draws ? m_Shown : m_Missing).push_back(row.templates[i]);
            if (draws) Inspect(row.templates[i], *shown);
            // nextAt is a reading of the vr::Time clock, so the first replay is due once that
            // clock reaches row.replay.
            if (draws && row.replay > 0) m_Spots.push_back({row.templates[i], at, row.replay, row.replay});
        }
        z += row.depth;
    }
    Report();
}

void TrackArtDemo::update() {
    const double now = vr::Time::time();
    for (Spot& s : m_Spots) {
        if (now < s.nextAt) continue;
        // Counts from now, not from the missed due time, so a long frame gives one burst: due at
        // 2, run at 2.3 with replay 2, next at 4.3.
        s.nextAt = now + s.replay;
        Show(s.path, s.at);
    }
}

vr::SceneObject* TrackArtDemo::Show(const std::string& path, vr::Vector3 at) {
    // A null result covers both a failed load and a failed instantiate.
    auto tpl = vr::AssetDatabase::instance().load<vr::Template>(path);
    vr::SceneObject* o = tpl ? tpl->instantiate(&transform()) : nullptr;
    if (o) o->transform().setLocalPosition(at);
    return o;
}

void TrackArtDemo::Report() {
    auto& r = vr::Engine::current().report();
    r["templates"] = m_Shown.size();
    r["trackArt"] = {{"rows", rows.size()}, {"shown", m_Shown}, {"missing", m_Missing}};
}
