/*
 * Turns records into name=value text and JSON values into the plain text sent for them. GetString
 * passes each name and value through Escape, which first refuses line breaks and NUL and then
 * encodes the bytes that would alter the pair structure.
 */
#include "game/net/HttpRequestForm.h"

#include <cstdio>
#include <stdexcept>

#include "game/util/TextForm.h"

void HttpRequestForm::RejectLineBreaks(std::string_view text, std::string_view what) {
    // The explicit length 3 keeps the NUL in the set; a bare literal would end before it.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw std::invalid_argument(std::string(what) + " holds a line break or NUL byte");
}

std::string HttpRequestForm::Escape(std::string_view text, bool isName) {
    RejectLineBreaks(text, isName ? "a field name" : "a field value");
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // An equals sign is encoded in names only: name "a=b" with value "c=d" gives "a%3Db=c=d".
        if (c <= 0x20 || c == 0x7F || c == '&' || c == '#' || (isName && c == '=')) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", unsigned(c));
            out += code;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string HttpRequestForm::GetString(const HttpFields& o) {
    std::string out;
    for (const HttpField& f : o) {
        if (!out.empty()) out += '&';
        out += Escape(f.name, true);
        out += '=';
        out += Escape(f.value.value_or(""), false);
    }
    return out;
}

std::optional<std::string> HttpRequestForm::TextOf(const vr::Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return TextForm::Of(value.get<bool>());
    // Unsigned is tested before the signed case so that values above the int64 maximum do not turn
    // negative.
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) return TextForm::Of(value.get<double>());
    return value.dump();
}
