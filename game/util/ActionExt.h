#pragma once
#include <functional>

#include "game/util/Unit.h"

// Actions turned into functions that return the unit value (for code that wants a result).
class ActionExt {
public:
    template <class... Args>
    static std::function<Unit(Args...)> ToFunc(std::function<void(Args...)> action) {
        return [action = std::move(action)](Args... args) {
            action(std::forward<Args>(args)...);
            return Unit{};
        };
    }
};
