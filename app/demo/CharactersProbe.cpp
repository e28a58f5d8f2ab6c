/*
 * Turns animation events into a time-stamped list kept in order of arrival. Each handler passes
 * its own name to Hear(), which only appends, so an index CharactersDemo took at the start of a
 * step still points to the same place later.
 */
#include "app/demo/CharactersProbe.h"

#include "engine/core/Time.h"

VR_REGISTER_COMPONENT(CharactersProbe);

void CharactersProbe::Describe(vr::TypeBuilder<CharactersProbe>& t) {
    t.method("OnCough", &CharactersProbe::OnCough);
    t.method("OnHit", &CharactersProbe::OnHit);
    t.method("OnGrab", &CharactersProbe::OnGrab);
    t.method("OnRelease", &CharactersProbe::OnRelease);
    t.method("OnThrow", &CharactersProbe::OnThrow);
    t.method("OnWeightLift", &CharactersProbe::OnWeightLift);
    t.method("OnWeightRelease", &CharactersProbe::OnWeightRelease);
    t.method("OnFallDown", &CharactersProbe::OnFallDown);
}

const std::vector<std::string>& CharactersProbe::EventNames() {
    // CharactersDemo lists these with a count of zero until they are heard.
    static const std::vector<std::string> names{"OnCough",  "OnHit",        "OnGrab",          "OnRelease",
                                                "OnThrow",  "OnWeightLift", "OnWeightRelease", "OnFallDown"};
    return names;
}

void CharactersProbe::Hear(const char* name) { m_Heard.push_back({name, vr::Time::time()}); }
