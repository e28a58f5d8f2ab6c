#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Sits on a model root beside its Animator and records every animation event the figures
// send, so the show scene can check names, order and timing.
class CharactersProbe : public vr::Component {
    VR_COMPONENT(CharactersProbe, vr::Component)
public:
    struct Heard {
        std::string name;
        double time;
    };

    static void Describe(vr::TypeBuilder<CharactersProbe>& t);

    // The event names every figure may send.
    static const std::vector<std::string>& EventNames();

    const std::vector<Heard>& heard() const { return m_Heard; }

    void OnCough() { Hear("OnCough"); }
    void OnHit() { Hear("OnHit"); }
    void OnGrab() { Hear("OnGrab"); }
    void OnRelease() { Hear("OnRelease"); }
    void OnThrow() { Hear("OnThrow"); }
    void OnWeightLift() { Hear("OnWeightLift"); }
    void OnWeightRelease() { Hear("OnWeightRelease"); }
    void OnFallDown() { Hear("OnFallDown"); }

private:
    void Hear(const char* name);

    std::vector<Heard> m_Heard;
};
