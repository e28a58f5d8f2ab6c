#pragma once

// A display that answers the back key itself (the result screen leaves, a level pauses).
// The game asks the top display of the active stack before it asks the player to quit.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    // True when the display used the key; false lets the game go on (at home: the quit question).
    virtual bool OnBackKey() = 0;
};
