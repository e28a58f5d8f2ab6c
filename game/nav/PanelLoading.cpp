/*
 * Runs a single shared loading spinner. Show creates it through Instance and gives it a destroy
 * timer; Hide removes it early. Once started, the Spin routine builds the dots hidden and releases
 * them one interval apart by real time, while update moves the released ones round the circle by
 * game time. Changing a shape setting through its setter while spinning throws the dots away and
 * starts Spin again.
 */
#include "game/nav/PanelLoading.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/anim/DelayDestroy.h"
#include "game/res/ResourceManager.h"
#include "game/util/EngineFunctions.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(PanelLoading);

// m_Spinning is false in a copy, so its setters only store values until start has run.
PanelLoading::PanelLoading(const PanelLoading& other)
    : PanelCommon(other), m_SpeedCurve(other.m_SpeedCurve), m_CycleTime(other.m_CycleTime), m_Center(other.m_Center),
      errorAllow(other.errorAllow), m_LifeTime(other.m_LifeTime), nodePref(other.nodePref), m_Radius(other.m_Radius),
      m_NodesCount(other.m_NodesCount), m_NodeInterval(other.m_NodeInterval),
      m_NodeScaleDiminishing(other.m_NodeScaleDiminishing) {}

void PanelLoading::Describe(vr::TypeBuilder<PanelLoading>& t) {
    t.field("m_Radius", &PanelLoading::m_Radius)
        .field("m_SpeedCurve", &PanelLoading::m_SpeedCurve)
        .field("m_CycleTime", &PanelLoading::m_CycleTime)
        .field("m_Center", &PanelLoading::m_Center)
        .field("m_NodesCount", &PanelLoading::m_NodesCount)
        .field("m_NodeInterval", &PanelLoading::m_NodeInterval)
        .field("m_NodeScaleDiminishing", &PanelLoading::m_NodeScaleDiminishing)
        .field("errorAllow", &PanelLoading::errorAllow)
        .field("m_LifeTime", &PanelLoading::m_LifeTime)
        .field("nodePref", &PanelLoading::nodePref);
}

PanelLoading* PanelLoading::Instance() {
    // The handle empties when the timer destroys the spinner, so the next call makes a new one.
    if (m_Instance) return m_Instance.get();
    auto prefab = ResourceManager::LoadPrefab<PanelLoading>(templatePath);
    if (!prefab) {
        vr::Log::error(std::string("PanelLoading: no spinner template at ") + templatePath);
        return nullptr;
    }
    vr::SceneObject* spinner = prefab->instantiate();
    m_Instance = spinner->getComponent<PanelLoading>();
    // 150 lies above the panels' second layers, which sort at 99.
    if (m_Instance) m_Instance->setLayer(panelLayer);
    return m_Instance.get();
}

void PanelLoading::Show(float maxWaitTime) {
    PanelLoading* spinner = Instance();
    if (!spinner) return;
    spinner->m_LifeTime = maxWaitTime;
    DelayDestroy* timer = spinner->gameObject()->getComponent<DelayDestroy>();
    // A repeated Show finds the same timer and only rewrites its lifeTime; no second timer is
    // added.
    if (!timer) timer = spinner->gameObject()->addComponent<DelayDestroy>();
    timer->lifeTime = maxWaitTime;
}

void PanelLoading::Hide() {
    // Reads m_Instance rather than calling Instance(), which would create a spinner just to
    // destroy it.
    if (PanelLoading* spinner = m_Instance.get()) spinner->gameObject()->destroy();
    m_Instance.reset();
}

void PanelLoading::awake() {
    PanelCommon::awake();
    if (nodePref) {
        nodePref->setActive(false);
        // Taken in awake because the fade begun in PanelCommon::start sets alphas to 0, and the
        // authored colours could no longer be read.
        ZUIAnimTools::GetImgTxtOringinalColor(&nodePref->transform(), m_DotImageColors, m_DotTextColors);
    }
    vr::SceneObject* nodes = vr::SceneObject::create("NodesParent", &transform());
    nodes->setLayer(gameObject()->layer());
    nodes->addComponent<vr::RectTransform>();
    m_NodesParent = nodes;
}

void PanelLoading::start() {
    PanelCommon::start();
    Restart();
}

int PanelLoading::StartedDots() const {
    int n = 0;
    // Counts a dot only if it has been released and its object still exists.
    for (const Dot& d : m_Dots) n += d.moving && d.node;
    return n;
}

vr::Vector3 PanelLoading::Centre() const {
    // Dots live under NodesParent: the centre is taken in its space, wherever it is authored.
    if (!m_Center || !m_NodesParent) return vr::Vector3(0.f);
    // From world space into NodesParent's space, since the dots are placed by local position.
    return m_NodesParent->transform().inverseTransformPoint(m_Center->transform().position());
}

vr::Vector3 PanelLoading::StartPoint() const { return Centre() + vr::Vector3(0, m_Radius, 0); }

void PanelLoading::Restart() {
    // The old routine is stopped first; two running at once would both fill and release m_Dots.
    stopRoutine(m_Spin);
    m_Spinning = true;
    m_Spin = startRoutine(Spin());
}

vr::Routine PanelLoading::Spin() {
    for (Dot& d : m_Dots)
        if (d.node) d.node->destroy();
    // Cleared before the check below, so without a template the list is empty and update has
    // nothing to move.
    m_Dots.clear();
    if (!nodePref || !m_NodesParent) co_return;
    for (int i = 0; i < m_NodesCount; ++i) {
        vr::SceneObject* node = nodePref->instantiate(&m_NodesParent->transform());
        node->setActive(false);
        AuthoredLook(node);
        node->setName(std::to_string(i));
        // With the default 0.9 the dots scale 1, 0.9, 0.81, 0.729 and 0.656.
        node->transform().setLocalScale(vr::Vector3(std::pow(m_NodeScaleDiminishing, float(i))));
        node->transform().setLocalPosition(StartPoint());
        node->transform().setAsFirstSibling(); // later dots draw first, under the leader
        m_Dots.push_back({node});
    }
    // The clock is read a frame later, so the time spent building the dots does not count as
    // delay.
    co_await vr::nextFrame();
    double noted = vr::Time::realtimeSinceStartup();
    // m_Restarts is never reset, so lateness restarts a spinner at most once in its life; after
    // that late dots are caught up instead.
    bool restartedOnce = m_Restarts > 0;
    for (size_t next = 0; next < m_Dots.size();) {
        co_await vr::endOfFrame();
        const double late = vr::Time::realtimeSinceStartup() - noted - m_NodeInterval;
        if (late <= 0) continue;
        if (late > errorAllow && !restartedOnce) {
            GameDebug::Log("uiloading over time restart!  error:" + std::to_string(late));
            ++m_Restarts;
            // The new routine takes over m_Dots, so this one has to end right here without
            // touching them.
            Restart();
            co_return;
        }
        // A slow frame rate starts each dot late; its clock starts ahead by the delay, so the
        // spacing holds instead of starting over again and again.
        while (next < m_Dots.size() && vr::Time::realtimeSinceStartup() - noted > m_NodeInterval) {
            // Moves on by whole intervals, not to the current time, so lateness does not add up.
            // With interval 0.1 and 0.25 s elapsed, dot 0 starts 0.15 s ahead and dot 1 0.05 s
            // ahead; the remaining 0.05 s counts towards dot 2.
            noted += m_NodeInterval;
            StartDot(next++, float(vr::Time::realtimeSinceStartup() - noted));
        }
    }
}

void PanelLoading::AuthoredLook(vr::SceneObject* dot) const {
    auto images = dot->getComponentsInChildren<vr::Image, true>(true);
    // Colours are matched by position in the list, inactive children included because the dot is
    // still hidden. Elements beyond the recorded colours keep what they have.
    for (size_t i = 0; i < images.size() && i < m_DotImageColors.size(); ++i) images[i]->setColor(m_DotImageColors[i]);
    auto texts = dot->getComponentsInChildren<vr::Text, true>(true);
    for (size_t i = 0; i < texts.size() && i < m_DotTextColors.size(); ++i) texts[i]->setColor(m_DotTextColors[i]);
}

void PanelLoading::StartDot(size_t index, float advancedBy) {
    Dot& d = m_Dots[index];
    if (!d.node) return;
    d.node->setActive(true);
    d.clock = advancedBy;
    d.moving = true;
}

void PanelLoading::update() {
    // Also keeps the fmod and the division below from working with a zero cycle.
    if (!(m_CycleTime > 0)) return;
    const vr::Vector3 start = StartPoint(), centre = Centre();
    for (Dot& d : m_Dots) {
        if (!d.moving || !d.node) continue;
        d.clock += vr::Time::deltaTime();
        // A clock of 2.5 s in a 2 s cycle gives phase 0.25, which a linear curve turns into 90
        // degrees. Each position is computed from the start point, not from the last one, so no
        // error builds up.
        const float phase = std::fmod(d.clock, m_CycleTime) / m_CycleTime;
        m_CurAngle = m_SpeedCurve.evaluate(phase) * 360.f;
        d.node->transform().setLocalPosition(EngineFunctions::ClockwiseRotateAround(start, centre, m_CurAngle));
    }
}
