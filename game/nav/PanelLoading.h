#pragma once
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
}

// The loading spinner: dots chasing each other round a circle, each a little smaller than the
// one before, started one interval apart. One at a time, shown for a bounded time.
class PanelLoading : public PanelCommon {
    VR_COMPONENT(PanelLoading, PanelCommon)
public:
    static constexpr const char* templatePath = "Scene/Common/UI/UILoading";
    static constexpr int panelLayer = 150;

    PanelLoading() = default;
    // A copy shares the template's settings and has no dots of its own yet.
    PanelLoading(const PanelLoading& other);
    static void Describe(vr::TypeBuilder<PanelLoading>& t);

    // The spinner, made from its template at the scene root on first use (null without one).
    static PanelLoading* Instance();
    // Shows the spinner for at most maxWaitTime seconds of game time from its first Show.
    static void Show(float maxWaitTime);
    static void Hide();

    vr::AnimationCurve m_SpeedCurve = vr::AnimationCurve::linear();
    float m_CycleTime = 2;
    vr::Handle<vr::SceneObject> m_Center;
    float errorAllow = 0.02f;
    float m_LifeTime = 10;
    vr::Handle<vr::SceneObject> nodePref;

    float radius() const { return m_Radius; }
    void setRadius(float value) { Change(m_Radius, value); }
    int nodesCount() const { return m_NodesCount; }
    void setNodesCount(int value) { Change(m_NodesCount, value); }
    float nodeInterval() const { return m_NodeInterval; }
    void setNodeInterval(float value) { Change(m_NodeInterval, value); }
    float nodeScaleDiminishing() const { return m_NodeScaleDiminishing; }
    void setNodeScaleDiminishing(float value) { Change(m_NodeScaleDiminishing, value); }
    float CurAngle() const { return m_CurAngle; }
    // Dots moving now, and how often the start of the dots began again.
    int StartedDots() const;
    int Restarts() const { return m_Restarts; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    struct Dot {
        vr::Handle<vr::SceneObject> node;
        float clock = 0;
        bool moving = false;
    };

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        if (m_Spinning) Restart();
    }
    void Restart();
    vr::Routine Spin();
    void StartDot(size_t index, float advancedBy);
    vr::Vector3 StartPoint() const;
    vr::Vector3 Centre() const;
    // A dot as authored: the panel's fade may be passing over the template when it is copied.
    void AuthoredLook(vr::SceneObject* dot) const;

    static inline vr::Handle<PanelLoading> m_Instance;
    float m_Radius = 10;
    int m_NodesCount = 5;
    float m_NodeInterval = 0.1f;
    float m_NodeScaleDiminishing = 0.9f;
    float m_CurAngle = 0;
    vr::Handle<vr::SceneObject> m_NodesParent;
    std::vector<Dot> m_Dots;
    std::vector<vr::Color> m_DotImageColors, m_DotTextColors;
    vr::RoutineHandle m_Spin;
    bool m_Spinning = false;
    int m_Restarts = 0;
};
