#pragma once

// The value a function returns when it has nothing to return.
struct Unit {
    bool operator==(const Unit&) const = default;
};
