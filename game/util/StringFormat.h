#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/util/TextForm.h"

// Composite format strings as log texts and resource paths use them: "{0}", "{1:D2}",
// "{0:F2}", "{0:P1}", "{0:N0}", "{0:X4}", "{0,6}", custom "{0:0.0#}", "{{" and "}}".
// Numbers round half away from zero on their first 15 (floats: 7) significant digits.
// A bad item (index out of range, unknown or mismatched format) is kept as written and
// logged as one error; formatting never throws.
class StringFormat {
public:
    class Arg {
    public:
        enum class Kind { Signed, Unsigned, Real, Text };

        template <class T>
        static Arg Of(const T& value);

        Kind kind = Kind::Text;
        long long i = 0;
        unsigned long long u = 0;
        double real = 0;
        int significant = 15;
        std::string text;
    };

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<Arg, sizeof...(Args)> list{Arg::Of(args)...};
        return FormatList(format, list);
    }
    static std::string FormatList(std::string_view format, std::span<const Arg> args);
};

template <class T>
StringFormat::Arg StringFormat::Arg::Of(const T& value) {
    Arg a;
    a.text = TextForm::Of(value);
    if constexpr (std::is_enum_v<T>) {
        return Of(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char>) {
        return a;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        a.kind = Kind::Signed;
        a.i = value;
    } else if constexpr (std::is_integral_v<T>) {
        a.kind = Kind::Unsigned;
        a.u = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        a.kind = Kind::Real;
        a.real = static_cast<double>(value);
        a.significant = sizeof(T) <= sizeof(float) ? 7 : 15;
    }
    return a;
}
