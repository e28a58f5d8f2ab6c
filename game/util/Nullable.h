#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Handle.h"

// "Empty element" tests for the value kinds the game passes around: raw and smart pointers,
// optionals, handles and callbacks. Plain values are never empty.
class Nullable {
    template <class T>
    struct Emptyable : std::false_type {};
    template <class T>
    struct Emptyable<vr::Handle<T>> : std::true_type {};
    template <class T>
    struct Emptyable<std::optional<T>> : std::true_type {};
    template <class T>
    struct Emptyable<std::shared_ptr<T>> : std::true_type {};
    template <class T, class D>
    struct Emptyable<std::unique_ptr<T, D>> : std::true_type {};
    template <class T>
    struct Emptyable<std::function<T>> : std::true_type {};

public:
    // True for the kinds IsNull can report as empty.
    template <class T>
    static constexpr bool CanBeNull = std::is_pointer_v<T> || std::is_null_pointer_v<T> || Emptyable<T>::value;

    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return value == nullptr;
        else if constexpr (Emptyable<T>::value) return !value;
        else return false;
    }
};
