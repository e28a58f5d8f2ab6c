#pragma once
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/util/Nullable.h"

// The text form of any value in log lines: texts as they are, numbers in their shortest exact
// form, "True"/"False", "null" for empty pointers, optionals and handles, object names,
// exception messages, anything with ToString() or operator<<, else the type's name.
class TextForm {
public:
    template <class T>
    static std::string Of(const T& value);

    static std::string Of(bool value) { return value ? "True" : "False"; }
    static std::string Of(char value) { return std::string(1, value); }
    static std::string Of(float value) { return Real(value, true); }
    static std::string Of(double value) { return Real(value, false); }
    // Shortest text that reads back as the same value (of a float when `single`).
    static std::string Real(double value, bool single);
    static std::string TypeName(const std::type_info& type);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <glm::length_t L, glm::qualifier Q>
    struct IsVector<glm::vec<L, float, Q>> : std::true_type {};
    static std::string Vector(const float* values, int count);
};

template <class T>
std::string TextForm::Of(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return "null";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>)
            if (!value) return "null";
        return std::string(std::string_view(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Real(static_cast<double>(value), sizeof(T) <= sizeof(float));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Nullable::CanBeNull<T>) {
        if (Nullable::IsNull(value)) return "null";
        if constexpr (requires { *value; } && !std::is_void_v<std::remove_pointer_t<T>>) return Of(*value);
        else return TypeName(typeid(T));
    } else if constexpr (std::is_base_of_v<vr::Object, T>) {
        return value.name();
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        return value.what();
    } else if constexpr (IsVector<T>::value) {
        return Vector(&value[0], static_cast<int>(T::length()));
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires(std::ostream& os) { os << value; }) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        return TypeName(typeid(T));
    }
}
