/*
 * Reads and writes field values as JSON: float groups, rotations, colours and whole records.
 * Rotations and colours pass their number arrays through readFloats, while records match JSON keys
 * against a list of FieldInfo and let each entry convert its own value. Bad input is reported to
 * the read context instead of being thrown.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

namespace vr {
namespace detail {
bool readFloats(const Json& j, float* out, int n, FieldReadContext& ctx) {
    if (j.is_array() && static_cast<int>(j.size()) == n) {
        // All checked before any is written, so a bad value leaves the field as it was.
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                ctx.error("expected " + std::to_string(n) + " numbers");
                return false;
            }
            if (!fitsIn<float>(j[i].get<double>(), ctx)) return false;
        }
        for (int i = 0; i < n; ++i) out[i] = j[i].get<float>();
        return true;
    }
    static const char* keys[] = {"x", "y", "z", "w"};
    // An object may name only some axes: {"y": 2} sets y and leaves the other values as the caller
    // had them.
    if (j.is_object() && n <= 4) {
        for (int i = 0; i < n; ++i)
            if (j.contains(keys[i]) && j[keys[i]].is_number() && fitsIn<float>(j[keys[i]].get<double>(), ctx))
                out[i] = j[keys[i]].get<float>();
        return true;
    }
    ctx.error("expected an array of " + std::to_string(n) + " numbers");
    return false;
}
} // namespace detail

void FieldCodec<Quaternion>::read(const Json& j, Quaternion& out, FieldReadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float v[4];
        // JSON order is x, y, z, w but the constructor takes w first, so [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0), no rotation.
        if (detail::readFloats(j, v, 4, ctx)) out = glm::normalize(Quaternion(v[3], v[0], v[1], v[2]));
        return;
    }
    Vector3 e;
    if (detail::readFloats(j, &e[0], 3, ctx)) out = math::fromEuler(e);
}

Json FieldCodec<Quaternion>::write(const Quaternion& q, FieldWriteContext&) { return Json{q.x, q.y, q.z, q.w}; }

void FieldCodec<Color>::read(const Json& j, Color& out, FieldReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned v = 0;
        // The digits are checked here because sscanf alone would accept a sign, or stop quietly at
        // the first bad character.
        const bool hex = s.size() > 1 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex && (s.size() == 7 || s.size() == 9) && std::sscanf(s.c_str() + 1, "%x", &v) == 1) {
            // For #FF000080 the shift leaves FF0000 as the colour, and the low byte 80 gives an
            // alpha of 128 / 255, about 0.5.
            out = s.size() == 7 ? Color::fromHex(v) : Color::fromHex(v >> 8, (v & 0xFF) / 255.f);
            return;
        }
        ctx.error("bad colour \"" + s + "\" (use #RRGGBB or #RRGGBBAA)");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers leave alpha at 1, opaque.
        float v[4] = {1, 1, 1, 1};
        if (detail::readFloats(j, v, static_cast<int>(j.size()), ctx)) out = {v[0], v[1], v[2], v[3]};
        return;
    }
    ctx.error("expected a colour");
}

Json FieldCodec<Color>::write(const Color& c, FieldWriteContext&) { return Json{c.r, c.g, c.b, c.a}; }

void readRecordFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return;
    }
    // Driven by the keys present, so a field missing from the JSON keeps its value, and an unknown
    // key is reported without stopping the rest.
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (auto& f : fields)
            if (f.name == key) {
                f.read(self, value, ctx);
                known = true;
                break;
            }
        if (!known) ctx.error("unknown field \"" + key + "\"");
    }
}

Json writeRecordFields(const std::vector<FieldInfo>& fields, const void* self, FieldWriteContext& ctx) {
    Json out = Json::object();
    for (auto& f : fields) out[f.name] = f.write(self, ctx);
    return out;
}

} // namespace vr
