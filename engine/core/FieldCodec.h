/*
 * Converts C++ fields to and from JSON, with the codec picked at compile time from the field's
 * type. A record names its members in Describe; makeField wraps each one in type-erased functions,
 * and recordFields keeps the resulting list per type for reading, writing and remapping. Vectors
 * and records pass all three operations on to their contents, so nesting works by recursion.
 * Reading reports bad input through the context instead of throwing it back as a result. After a
 * tree is cloned, the remap pass repoints handles through a RemapTable and does nothing to plain
 * values.
 */
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {

using Json = nlohmann::json;
class Asset;
class Object;

// What a field reader may need from the template loader.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Reports a problem at the current place in the file.
    virtual void error(const std::string& message) = 0;
    // Object references are resolved once the whole tree exists.
    virtual void resolveObject(const std::string& path, std::function<void(Object*)> assign) = 0;
    virtual std::shared_ptr<Asset> loadAsset(const std::string& path, std::type_index type) = 0;
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // Path of a referenced object relative to the written root ("" is the root itself);
    // nothing when the object lies outside it.
    virtual std::optional<std::string> objectPath(const Object* object) = 0;
};

// Old object id -> clone, used to point references inside a cloned tree at the clones.
class RemapTable {
public:
    // Adding the same id again replaces the earlier clone.
    void add(ObjectId from, Object* to) { map_[key(from)] = to; }
    // Null means the id was not cloned, which the handle codec takes as "leave this reference
    // alone".
    Object* find(ObjectId from) const {
        auto it = map_.find(key(from));
        return it == map_.end() ? nullptr : it->second;
    }

private:
    // Slot in the high 32 bits, generation in the low 32, so two ids share a key only when both
    // parts match: slot 2, generation 3 gives 0x200000003.
    static uint64_t key(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    // The pointers are not owned; the clones must stay alive until remapping is over.
    std::unordered_map<uint64_t, Object*> map_;
};

// Names of an enum's values in order, for templates that spell them out.
template <class E>
struct EnumNames {
    // Without a specialisation the count is 0, so the enum codec finds no names and writes plain
    // numbers.
    static constexpr const char* const* names = nullptr;
    static constexpr size_t count = 0;
};

// Use at global scope, before anything instantiates the enum's codec. A name's position is its
// value, so the list must start at 0 and have no gaps: with "A", "B", "C", the text "B" reads as
// 1.
#define VR_ENUM_NAMES(Enum, ...)                                                       \
    template <>                                                                        \
    struct vr::EnumNames<Enum> {                                                       \
        static constexpr const char* values[] = {__VA_ARGS__};                         \
        static constexpr const char* const* names = values;                            \
        static constexpr size_t count = sizeof(values) / sizeof(values[0]);            \
    }

// Declared early because the concept below needs the name; the definition has to wait for
// FieldInfo and makeField.
template <class T>
class RecordBuilder;

// Holds when T::Describe accepts a RecordBuilder<T>; this selects the record codec at the end of
// the header.
template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) { T::Describe(b); };

// FieldCodec<T>: JSON <-> T for serialised fields, plus reference remapping after a clone.
template <class T, class = void>
struct FieldCodec;

namespace detail {
// Booleans pass too, so a caller must be ready to convert both kinds.
inline bool expectNumber(const Json& j, FieldReadContext& ctx) {
    if (j.is_number() || j.is_boolean()) return true;
    ctx.error("expected a number, got " + std::string(j.type_name()));
    return false;
}
bool readFloats(const Json& j, float* out, int n, FieldReadContext& ctx);

// A number the field's type cannot hold would be undefined to convert.
template <class T>
bool fitsIn(double v, FieldReadContext& ctx) {
    using L = std::numeric_limits<T>;
    // For integers the upper bound is max + 1, exclusive: an int8_t accepts 127.9, which truncates
    // to 127, but not 128. For 64-bit types double(max) has already rounded up to 2^63, and the
    // strict comparison still refuses that value. NaN fails the first comparison and is refused as
    // well.
    const bool fits = v >= double(L::lowest()) && (std::is_integral_v<T> ? v < double(L::max()) + 1.0 : v <= double(L::max()));
    if (!fits) ctx.error("number " + Json(v).dump() + " is out of range for this field");
    return fits;
}
} // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    // On a wrong type or an out-of-range number the field keeps the value it had, so a default
    // survives a bad entry.
    static void read(const Json& j, T& out, FieldReadContext& ctx) {
        if (!detail::expectNumber(j, ctx)) return;
        // Bool is handled apart from the range check, which would refuse a 2; here any non-zero
        // number, even 0.5, reads as true.
        if constexpr (std::is_same_v<T, bool>) out = j.is_boolean() ? j.get<bool>() : j.get<double>() != 0;
        else if (j.is_boolean()) out = static_cast<T>(j.get<bool>());
        else if (const double v = j.get<double>(); detail::fitsIn<T>(v, ctx)) out = static_cast<T>(v);
    }
    static Json write(const T& v, FieldWriteContext&) { return v; }
    static void remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    // Null empties the string, while any other wrong type is reported and leaves it unchanged.
    static void read(const Json& j, std::string& out, FieldReadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else if (j.is_null()) out.clear();
        else ctx.error("expected a string, got " + std::string(j.type_name()));
    }
    static Json write(const std::string& v, FieldWriteContext&) { return v; }
    static void remap(std::string&, const RemapTable&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& j, E& out, FieldReadContext& ctx) {
        // An integer is taken as the value itself, so enums without a name list can be read back
        // too.
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<long long>());
            return;
        }
        if (j.is_string()) {
            const auto name = j.get<std::string>();
            // The match is exact, including case, and the index found becomes the value.
            for (size_t i = 0; i < EnumNames<E>::count; ++i)
                if (name == EnumNames<E>::names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            ctx.error("unknown enum value \"" + name + "\"");
            return;
        }
        ctx.error("expected an enum name or number");
    }
    static Json write(const E& v, FieldWriteContext&) {
        // A negative value wraps to a huge size_t, fails the bound check and is written as a
        // number, just like a value past the last name. The reader accepts both forms.
        const auto i = static_cast<size_t>(v);
        if (i < EnumNames<E>::count) return EnumNames<E>::names[i];
        return static_cast<long long>(v);
    }
    static void remap(E&, const RemapTable&) {}
};

template <class V>
struct FloatVectorCodec {
    static void read(const Json& j, V& out, FieldReadContext& ctx) {
        // The components are passed as one run of V::length() floats, which relies on glm storing
        // them next to each other.
        detail::readFloats(j, &out[0], V::length(), ctx);
    }
    static Json write(const V& v, FieldWriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < V::length(); ++i) a.push_back(v[i]);
        return a;
    }
    static void remap(V&, const RemapTable&) {}
};
template <> struct FieldCodec<Vector2> : FloatVectorCodec<Vector2> {};
template <> struct FieldCodec<Vector3> : FloatVectorCodec<Vector3> {};
template <> struct FieldCodec<Vector4> : FloatVectorCodec<Vector4> {};

// Quaternions are authored as Euler angles [x, y, z] or as [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static void read(const Json& j, Quaternion& out, FieldReadContext& ctx);
    static Json write(const Quaternion& q, FieldWriteContext&);
    static void remap(Quaternion&, const RemapTable&) {}
};

// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& out, FieldReadContext& ctx);
    static Json write(const Color& c, FieldWriteContext&);
    static void remap(Color&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Replaces the old contents rather than merging with them; input that is not an array leaves
    // them untouched.
    static void read(const Json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected an array");
            return;
        }
        // Clearing before the resize gives every element a fresh default. With resize alone, an
        // element whose read fails would keep a value from the old contents. A failed element
        // still holds its place, so indices match the JSON array.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], ctx);
    }
    static Json write(const std::vector<T>& v, FieldWriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e, ctx));
        return a;
    }
    static void remap(std::vector<T>& v, const RemapTable& table) {
        for (auto& e : v) FieldCodec<T>::remap(e, table);
    }
};

// A reference to an object or component inside the same template: {"ref": "Child/Sub"}
// ("" is the template's root). Clones point at the cloned target.
template <class T>
struct FieldCodec<Handle<T>> {
    static void read(const Json& j, Handle<T>& out, FieldReadContext& ctx);
    static Json write(const Handle<T>& h, FieldWriteContext& ctx);
    // An id missing from the table keeps its target, so references out of the cloned tree survive.
    // If the clone found is not a T, the cast gives null and the handle becomes empty.
    static void remap(Handle<T>& h, const RemapTable& table) {
        if (Object* to = table.find(h.id())) h = Handle<T>(dynamic_cast<T*>(to));
    }
};

// An asset by resource path: "Sound/click" or {"asset": "Sound/click"}.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void read(const Json& j, std::shared_ptr<T>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        // Unwraps the object form without copying. An object lacking "asset" is kept as it is and
        // then fails the string check.
        const Json& p = j.is_object() && j.contains("asset") ? j["asset"] : j;
        if (!p.is_string()) {
            ctx.error("expected an asset path");
            return;
        }
        // The cast yields null for an asset of another class, so the field ends up empty rather
        // than holding the wrong type.
        out = std::dynamic_pointer_cast<T>(ctx.loadAsset(p.get<std::string>(), typeid(T)));
    }
    // An empty pointer is written as JSON null, which read turns back into an empty pointer.
    static Json write(const std::shared_ptr<T>& a, FieldWriteContext&) {
        if (!a) return nullptr;
        return Json{{"asset", a->path()}};
    }
    static void remap(std::shared_ptr<T>&, const RemapTable&) {}
};

// One serialised field of a record or component, type-erased. `self` points at the class
// that declared the field.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json&, FieldReadContext&)> read;
    std::function<Json(const void* self, FieldWriteContext&)> write;
    std::function<void(void* self, const RemapTable&)> remap;
};

// The lambdas capture just the member pointer, and M fixes the codec, so fields of different types
// fit in one vector. Because self travels as void*, it must have been an Owner* when it was passed
// in: the cast back cannot adjust a pointer to some other base or derived class.
template <class Owner, class M>
FieldInfo makeField(std::string name, M Owner::*member) {
    return FieldInfo{
        std::move(name),
        [member](void* self, const Json& j, FieldReadContext& ctx) {
            FieldCodec<M>::read(j, static_cast<Owner*>(self)->*member, ctx);
        },
        [member](const void* self, FieldWriteContext& ctx) {
            return FieldCodec<M>::write(static_cast<const Owner*>(self)->*member, ctx);
        },
        [member](void* self, const RemapTable& table) {
            FieldCodec<M>::remap(static_cast<Owner*>(self)->*member, table);
        }};
}

template <class T>
class RecordBuilder {
public:
    // Returns the builder so Describe can chain calls; the fields keep the order of those calls.
    template <class M>
    RecordBuilder& field(std::string name, M T::*member) {
        fields.push_back(makeField<T>(std::move(name), member));
        return *this;
    }
    std::vector<FieldInfo> fields;
};

template <class T>
const std::vector<FieldInfo>& recordFields() {
    // Describe runs on the first use for each T, and later calls share the list. Initialisation of
    // a local static is thread-safe.
    static const std::vector<FieldInfo> fields = [] {
        RecordBuilder<T> b;
        T::Describe(b);
        // A member of a local object is not moved implicitly on return, so without std::move the
        // whole list would be copied.
        return std::move(b.fields);
    }();
    return fields;
}

// In both functions self must point at the type whose Describe produced the list, since the
// entries cast it back unchecked.
void readRecordFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, FieldReadContext& ctx);
Json writeRecordFields(const std::vector<FieldInfo>& fields, const void* self, FieldWriteContext& ctx);

// Plain records with a static Describe(RecordBuilder<T>&) serialise as JSON objects.
template <DescribedRecord T>
struct FieldCodec<T> {
    static void read(const Json& j, T& out, FieldReadContext& ctx) {
        readRecordFields(recordFields<T>(), &out, j, ctx);
    }
    static Json write(const T& v, FieldWriteContext& ctx) { return writeRecordFields(recordFields<T>(), &v, ctx); }
    static void remap(T& v, const RemapTable& table) {
        // Goes through every field, so handles inside nested records and vectors are repointed
        // too.
        for (const auto& f : recordFields<T>()) f.remap(&v, table);
    }
};

} // namespace vr
