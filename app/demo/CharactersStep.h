#pragma once
#include <string>
#include <vector>

#include "game/role/ActionType.h"

// One action of the show script: what to set on a figure's animator, which state must then
// play, how long to watch it, and the animation events it has to send meanwhile.
struct CharactersStep {
    enum class Kind { State, Trigger, Flag, Play };

    std::string action; // the name the report uses
    Kind kind = Kind::State;
    std::string param;  // parameter name (State: "State"); Play: unused
    float value = 0;    // int or bool value; Play: the ActionType
    std::string floatParam; // a float set first ("" for none)
    float floatValue = 0;
    std::string expect; // the state that must play
    int layer = 0;
    float dwell = -1;   // seconds to watch a holding state; below 0: a one-shot, watched to its end
    std::vector<std::string> events; // expected in this order while the step runs
    float firstEventBy = -1;          // the first expected event comes this many seconds in, or sooner
    float firstEventAt = -1;          // ... or at this time, within a frame or two
    bool sickOnly = false;            // events expected only of the sick figure

    // The scripts: every action a player figure shows, and every one of the enemy family.
    static const std::vector<CharactersStep>& PlayerScript();
    static const std::vector<CharactersStep>& FamilyScript();
};
