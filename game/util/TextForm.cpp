/*
 * Holds the non-template half of the text conversion: numbers, type names and float vectors.
 */
#include "game/util/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <memory>

std::string TextForm::Real(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // The cast picks the float overload, whose digits need to identify only a float: 0.1f gives
    // "0.1", where its double value would give "0.10000000149011612".
    const auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                            : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string TextForm::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free; on failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TextForm::Vector(const float* values, int count) {
    std::string out = "(";
    for (int i = 0; i < count; ++i) {
        // The longest finite float needs 44 bytes: sign, 39 digits, point, two decimals and the
        // terminator.
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(values[i]));
        if (i) out += ", ";
        out += buf;
    }
    return out + ")";
}
