/*
 * Parses a map file in the constructor, then hands out its members by name. Parse checks size,
 * encoding, nesting and root type; the typed readers look a member up through Member and convert
 * it with range checks. Problems go through Fail, which keeps the first one. From then on Member
 * returns null, so later reads leave their outputs untouched and a caller can read everything
 * first and test ok once at the end.
 */
#include "game/battle/MapFileReader.h"

#include <cmath>
#include <limits>

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // min is the smallest code point that needs this many bytes; a lower result is an overlong
        // form, such as C0 80 for 0.
        uint32_t cp = 0, min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            // A continuation byte, or one from 0xF8 up, cannot begin a character.
            return false;
        }
        // The lead byte counts among those left, so extra must be smaller than that number; this
        // keeps s[i + k] in range.
        if (extra >= s.size() - i) return false; // cut short
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each further byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Thrown out of the parse callback to stop at once; its own type keeps it apart from the library's
// errors.
struct TooDeep {};

// Gives the key as a JSON pointer with its special characters escaped: "a/b" becomes "/a~1b".
std::string Escaped(const char* key) {
    nlohmann::json::json_pointer pointer;
    pointer.push_back(key);
    return pointer.to_string();
}

} // namespace

MapFileReader::MapFileReader(std::string_view bytes, std::string source) : m_Source(std::move(source)) { Parse(bytes); }

void MapFileReader::Parse(std::string_view bytes) {
    if (bytes.size() > maxBytes) return Fail("", "larger than 1 MiB (" + std::to_string(bytes.size()) + " bytes)");
    // Only the view is shortened, so the byte named in a syntax error is counted from after the
    // BOM.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!ValidUtf8(bytes)) return Fail("", "not valid UTF-8");
    try {
        // Refused while reading, so a deep file is never built (nor torn down recursively).
        m_Root = nlohmann::json::parse(bytes, [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            // depth is the number of containers already open, 0 for the root, so 32 levels pass
            // and a 33rd is refused.
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= maxDepth)
                throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return Fail("", "nested deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const nlohmann::json::parse_error& e) {
        return Fail("", "syntax error at byte " + std::to_string(e.byte));
    } catch (const nlohmann::json::out_of_range&) {
        // Reached by a literal such as 1e999, which is valid JSON but overflows a double.
        return Fail("", "a number too large for any type");
    }
    if (!m_Root.is_object()) Fail("", std::string("the root is ") + m_Root.type_name() + ", not an object");
}

std::string MapFileReader::Failure() const {
    if (ok()) return {};
    return "Map file \"" + m_Source + "\": " + (m_Pointer.empty() ? "\"\"" : m_Pointer) + ": " + m_Problem;
}

void MapFileReader::Fail(std::string pointer, std::string problem) {
    if (!ok()) return; // the first problem is the one reported
    m_Pointer = std::move(pointer);
    m_Problem = std::move(problem);
}

// An absent key is no error: the caller's value stays as it was.
const nlohmann::json* MapFileReader::Member(const char* key) const {
    if (!ok()) return nullptr;
    const auto it = m_Root.find(key);
    return it == m_Root.end() ? nullptr : &*it;
}

// Writes out only on success. Both callers pass a min of 0 or less, so the unsigned branch need
// only check max.
bool MapFileReader::ReadInt(const nlohmann::json& value, const std::string& pointer, int64_t min, int64_t max,
                            int32_t& out) {
    auto outOfRange = [&](bool negative) {
        Fail(pointer, negative && min == 0 ? "a negative id" : "out of range for a 32-bit integer");
        return false;
    };
    // Tested first because is_number_integer is true for unsigned values too; comparing as
    // uint64_t keeps 2^63 and above from turning negative.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(max)) return outOfRange(false);
        out = static_cast<int32_t>(value.get<uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < min || v > max) return outOfRange(v < 0);
        out = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_float()) {
        // 3.0 is an integer written with a point; 3.5 is not.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) {
            Fail(pointer, "a fraction where an integer is expected");
            return false;
        }
        // Checked before the cast, since converting a double that does not fit is undefined: 3e9
        // is refused here.
        if (d < static_cast<double>(min) || d > static_cast<double>(max)) return outOfRange(d < 0);
        out = static_cast<int32_t>(d);
        return true;
    }
    Fail(pointer, std::string("expected an integer, found ") + value.type_name());
    return false;
}

bool MapFileReader::ReadNumber(const nlohmann::json& value, const std::string& pointer, float& out) {
    if (!value.is_number()) {
        Fail(pointer, std::string("expected a number, found ") + value.type_name());
        return false;
    }
    const double d = value.get<double>();
    // Checked before narrowing: 1e39 is a finite double but exceeds the largest float, about
    // 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(pointer, "not a finite number");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

void MapFileReader::Int(const char* key, int32_t& out) {
    if (const nlohmann::json* value = Member(key))
        ReadInt(*value, Escaped(key), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out);
}

void MapFileReader::Id(const char* key, int32_t& out) {
    if (const nlohmann::json* value = Member(key))
        ReadInt(*value, Escaped(key), 0, std::numeric_limits<int32_t>::max(), out);
}

void MapFileReader::Number(const char* key, float& out) {
    if (const nlohmann::json* value = Member(key)) ReadNumber(*value, Escaped(key), out);
}

void MapFileReader::Vectors(const char* key, std::optional<std::vector<Vector3Data>>& out) {
    const nlohmann::json* value = Member(key);
    if (!value || value->is_null()) return;
    const std::string pointer = Escaped(key);
    if (!value->is_array()) return Fail(pointer, std::string("expected an array or null, found ") + value->type_name());
    // Filled aside and moved to out at the end, so a bad item leaves out unchanged instead of half
    // read.
    std::vector<Vector3Data> read;
    for (size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& item = (*value)[i];
        const std::string at = pointer + "/" + std::to_string(i);
        if (!item.is_object()) return Fail(at, std::string("expected an {x, y, z} object, found ") + item.type_name());
        Vector3Data v;
        // Pairs each name with the field it fills; a missing coordinate keeps its initial value. A
        // text as y in item 2 of "path" is reported at /path/2/y.
        for (auto [name, field] : {std::pair{"x", &v.x}, std::pair{"y", &v.y}, std::pair{"z", &v.z}})
            if (auto it = item.find(name); it != item.end() && !ReadNumber(*it, at + "/" + name, *field)) return;
        read.push_back(v);
    }
    out = std::move(read);
}
