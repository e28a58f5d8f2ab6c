/*
 * Turns template JSON into object trees and trees back into JSON. Loading runs from loadTemplate
 * through Template::fromJson to TemplateReader, which builds the tree recursively, notes
 * references to objects as it goes, and binds them once the whole tree exists. A nested template
 * is fetched through AssetDatabase, which may call loadTemplate again on the same thread; the
 * t_building stack shared by these calls is what stops a cycle. The finished tree is kept as a
 * prototype that instantiate clones, while toJson walks a tree with TemplateWriter and leaves out
 * values that equal the defaults.
 */
#include "engine/assets/Template.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

// Deeper trees are refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 128;

// Resource paths of the templates being built on this thread, outermost first: meeting one of
// them again is a cycle.
thread_local std::vector<std::string> t_building;

// Keeps a path on t_building exactly as long as its template is being built: the destructor pops
// it on every way out, exceptions included. A copy would pop an entry that belongs to another
// scope, hence the deleted constructor.
struct BuildingScope {
    explicit BuildingScope(std::string path) { t_building.push_back(std::move(path)); }
    ~BuildingScope() { t_building.pop_back(); }
    BuildingScope(const BuildingScope&) = delete;
};

// "A -> B -> A" when `path` is being built already, else nothing.
std::optional<std::string> cycleThrough(const std::string& path) {
    auto it = std::find(t_building.begin(), t_building.end(), path);
    if (it == t_building.end()) return std::nullopt;
    std::string chain;
    // The chain starts at the earlier occurrence, not at the outermost template: with A, B, C
    // being built and B met again, it reads "B -> C -> B".
    for (; it != t_building.end(); ++it) chain += *it + " -> ";
    return chain + path;
}

// Escapes a key for a JSON pointer, where "/" separates parts: "a/b~c" becomes "a~1b~0c". Going
// character by character means that a "~" written here isn't escaped a second time.
std::string escapePointer(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Reads one template file's JSON into an inert object tree. Problems are logged with the file
// and a JSON pointer to the place; what can be skipped is skipped.
class TemplateReader final : public FieldReadContext {
public:
    explicit TemplateReader(std::string source) : source_(std::move(source)) {}

    std::unique_ptr<SceneObject> read(const Json& j) {
        auto root = readChild(j, 0);
        // Must come after the whole tree is read, since a reference may name an object that
        // appears later in the file.
        if (root) resolveReferences(*root);
        return root;
    }

    void error(const std::string& message) override {
        // The count is what readValue compares to learn whether a codec complained, so codecs have
        // to report bad values through this method.
        ++errors_;
        Log::error(where(pointer()) + ": " + message);
    }

    // Only records the request. The place and the field are saved now, because both will have
    // changed by the time resolveReferences runs.
    void resolveObject(const std::string& path, std::function<void(Object*)> assign) override {
        pending_.push_back({path, std::move(assign), pointer(), currentField_});
    }

    std::shared_ptr<Asset> loadAsset(const std::string& path, std::type_index type) override {
        auto& db = AssetDatabase::instance();
        if (!AssetDatabase::normalize(path)) {
            error("unsafe asset path \"" + path + "\"");
            return nullptr;
        }
        // Asking first lets a missing asset be reported with its place in this file; load itself
        // would only name the asset. When the asset exists but is malformed, load logs the reason
        // and null is returned.
        if (!db.exists(path, type)) {
            error("asset \"" + path + "\" not found");
            return nullptr;
        }
        return db.load(path, type);
    }

private:
    // One part of the JSON pointer for as long as the object lives. Nested scopes build the full
    // place: "components", then 0, then "type" make "/components/0/type". It has to be a named
    // local, since a temporary would pop its part straight away.
    struct Step {
        Step(TemplateReader& reader, std::string key) : r(reader) { r.path_.push_back(escapePointer(key)); }
        Step(TemplateReader& reader, size_t index) : r(reader) { r.path_.push_back(std::to_string(index)); }
        ~Step() { r.path_.pop_back(); }
        Step(const Step&) = delete;
        TemplateReader& r;
    };
    // The field being read, so a second read of it can drop the first read's references
    // (they point into storage that read replaced).
    struct FieldKey {
        ObjectId component;
        const FieldInfo* field = nullptr;
        bool operator==(const FieldKey&) const = default;
    };
    struct PendingRef {
        std::string path;
        std::function<void(Object*)> assign;
        // The pointer as text, since path_ is empty again when references are resolved.
        std::string place;
        FieldKey field;
    };

    std::string pointer() const {
        std::string out;
        for (auto& p : path_) out += "/" + p;
        return out.empty() ? "/" : out;
    }
    std::string where(const std::string& place) const { return "Template \"" + source_ + "\" at " + place; }

    // Null means that this object is left out, with the reason logged. For a child the siblings
    // are still read; for the root the whole template fails.
    std::unique_ptr<SceneObject> readChild(const Json& j, int depth) {
        if (!j.is_object()) {
            error("expected an object, got " + std::string(j.type_name()));
            return nullptr;
        }
        // The root has depth 0, so depth 128 is still accepted. The count starts again at 0 for a
        // nested template, which has a reader of its own.
        if (depth > kMaxDepth) {
            error("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return nullptr;
        }
        const bool instance = j.contains("template");
        std::unique_ptr<SceneObject> obj;
        if (instance) {
            Step s(*this, "template");
            auto nested = nestedTemplate(j["template"]);
            if (!nested) return nullptr;
            // The nested prototype is shared through the cache, so a clone is taken and the keys
            // of this object are applied to the clone. Name and pose replace what it brought,
            // while components and children are added to it.
            obj = nested->prototype().cloneDetached();
        } else {
            obj = std::make_unique<SceneObject>();
        }
        readObject(j, *obj, depth, instance);
        return obj;
    }

    std::shared_ptr<Template> nestedTemplate(const Json& value) {
        if (!value.is_string()) {
            error("expected a template path");
            return nullptr;
        }
        const auto norm = AssetDatabase::normalize(value.get<std::string>());
        if (!norm) {
            error("unsafe template path \"" + value.get<std::string>() + "\"");
            return nullptr;
        }
        // Must precede the load: a template still being built is not in the cache yet, so loading
        // it would start building it again. If A holds B and B holds A, the reader of B stops here
        // with "A -> B -> A" and leaves that instance out.
        if (auto cycle = cycleThrough(*norm)) {
            error("template cycle " + *cycle + "; instance left out");
            return nullptr;
        }
        auto& db = AssetDatabase::instance();
        if (!db.exists(*norm, typeid(Template))) {
            error("nested template \"" + *norm + "\" not found; instance left out");
            return nullptr;
        }
        auto nested = db.load<Template>(*norm);
        // Its own error is logged already; this says where it was wanted.
        if (!nested) Log::warning(where(pointer()) + ": nested template \"" + *norm + "\" did not load; left out");
        return nested;
    }

    void readObject(const Json& j, SceneObject& obj, int depth, bool instance) {
        // Each key is handled on its own, so a bad or unknown one costs only itself. "overrides"
        // counts as unknown on an object without "template", and "template" passes silently
        // because readChild has dealt with it.
        for (auto& [key, value] : j.items()) {
            Step s(*this, key);
            if (key == "name") readName(value, obj);
            else if (key == "active") readBool(value, [&](bool b) { obj.setActive(b); });
            else if (key == "layer") readLayer(value, obj);
            else if (key == "position" || key == "rotation" || key == "scale") readPose(key, value, obj.transform());
            else if (key == "components") readComponents(value, obj);
            else if (key == "children") readChildren(value, obj, depth);
            else if (key == "overrides" && instance) readOverrides(value, obj);
            else if (key != "template") error("unknown key \"" + key + "\"; skipped");
        }
    }

    void readName(const Json& value, SceneObject& obj) {
        if (value.is_string()) obj.setName(value.get<std::string>());
        else error("expected a string, got " + std::string(value.type_name()));
    }

    template <class F>
    void readBool(const Json& value, F&& apply) {
        if (value.is_boolean()) apply(value.get<bool>());
        else error("expected true or false, got " + std::string(value.type_name()));
    }

    // Each codec starts from the current value, which for an instance is the pose that came with
    // the clone.
    void readPose(const std::string& key, const Json& value, Transform& t) {
        if (key == "position")
            readValue<Vector3>(value, t.localPosition(), [&](const Vector3& p) { t.setLocalPosition(p); });
        else if (key == "rotation")
            readValue<Quaternion>(value, t.localRotation(), [&](const Quaternion& r) { t.setLocalRotation(r); });
        else
            readValue<Vector3>(value, t.localScale(), [&](const Vector3& v) { t.setLocalScale(v); });
    }

    void readLayer(const Json& value, SceneObject& obj) {
        if (value.is_string()) {
            const int layer = Layers::nameToLayer(value.get<std::string>());
            if (layer >= 0) obj.setLayer(layer);
            else error("unknown layer \"" + value.get<std::string>() + "\"");
        } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < Layers::kCount) {
            obj.setLayer(value.get<int>());
        } else {
            error("expected a layer name or an index 0.." + std::to_string(Layers::kCount - 1));
        }
    }

    // Applies a value only when it read without error, so a bad one leaves the default.
    template <class T, class F>
    void readValue(const Json& value, T current, F&& apply) {
        // Codecs return no status, so a raised error count is the sign of failure. They write into
        // `current`, a copy, and a half-read vector therefore never reaches the object.
        const int before = errors_;
        FieldCodec<T>::read(value, current, *this);
        if (errors_ == before) apply(current);
    }

    void readChildren(const Json& value, SceneObject& obj, int depth) {
        if (!value.is_array()) {
            error("expected an array of objects");
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            Step s(*this, i);
            // A refused child is skipped, but i still follows the file, so later messages point at
            // the right element.
            if (auto child = readChild(value[i], depth + 1)) obj.addDetachedChild(std::move(child));
        }
    }

    void readComponents(const Json& value, SceneObject& obj) {
        if (!value.is_array()) {
            error("expected an array of components");
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            Step s(*this, i);
            readComponent(value[i], obj);
        }
    }

    void readComponent(const Json& j, SceneObject& obj) {
        if (!j.is_object()) {
            error("expected an object, got " + std::string(j.type_name()));
            return;
        }
        auto typeName = j.find("type");
        if (typeName == j.end() || !typeName->is_string()) {
            error("expected a \"type\" naming the component class; skipped");
            return;
        }
        const TypeInfo* type = TypeRegistry::instance().find(typeName->get<std::string>());
        // A type that is registered without a factory can't be created; the message then says
        // "abstract" instead of "unknown".
        if (!type || !type->factory) {
            Step s(*this, "type");
            error(std::string(type ? "abstract" : "unknown") + " component type \"" + typeName->get<std::string>() +
                  "\"; skipped");
            return;
        }
        // The component joins the object before its fields are read, so a bad field leaves a
        // component with its other values, not a missing one.
        readFields(j, *obj.addComponent(type->factory()), true);
    }

    // Serves both a component's declaration and an override's "fields". In a declaration "type"
    // names the class and is passed over; in an override it is looked up like any other field
    // name. "enabled" is handled apart because it goes through setEnabled.
    void readFields(const Json& j, Component& c, bool declaration) {
        for (auto& [key, value] : j.items()) {
            if (declaration && key == "type") continue;
            Step s(*this, key);
            if (key == "enabled") {
                readBool(value, [&](bool b) { c.setEnabled(b); });
                continue;
            }
            const TypeInfo* declaredBy = nullptr;
            const FieldInfo* field = c.type().findField(key, &declaredBy);
            if (!field) {
                error("unknown field \"" + key + "\" of " + c.type().name + "; skipped");
                continue;
            }
            // Set before the read so that resolveObject can tag what it records. If two overrides
            // set the same reference field, the second read first drops the request of the first,
            // and only the later path is bound.
            currentField_ = {c.id(), field};
            std::erase_if(pending_, [&](const PendingRef& p) { return p.field == currentField_; });
            // The field may be declared in a base class, so the component pointer is first
            // converted to the class that declares it.
            field->read(declaredBy->self(&c), value, *this);
            currentField_ = {};
        }
    }

    // Overrides change components of the cloned instance and leave the nested template's own
    // prototype as it was. One that names no target is logged and the rest still apply.
    void readOverrides(const Json& value, SceneObject& instance) {
        if (!value.is_array()) {
            error("expected an array of overrides");
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            Step s(*this, i);
            if (Component* c = overrideTarget(value[i], instance)) {
                Step f(*this, "fields");
                const auto fields = value[i].find("fields");
                if (fields != value[i].end() && fields->is_object()) readFields(*fields, *c, false);
                else error("expected an object of fields");
            }
        }
    }

    // The component an override names: {"path": "Lid", "type": "BoxCollider", "index": 0}.
    Component* overrideTarget(const Json& o, SceneObject& instance) {
        if (!o.is_object()) {
            error("expected an object, got " + std::string(o.type_name()));
            return nullptr;
        }
        // An unknown key is only reported; the override itself is still carried out.
        for (auto& [key, v] : o.items())
            if (key != "path" && key != "type" && key != "index" && key != "fields") {
                Step s(*this, key);
                error("unknown key \"" + key + "\"; skipped");
            }
        // "path" and "index" may be left out. A missing "type" becomes a JSON null, which fails
        // the string test below.
        const Json path = o.value("path", Json(""));
        const Json type = o.value("type", Json());
        const Json index = o.value("index", Json(0));
        if (!path.is_string() || !type.is_string() || !index.is_number_integer() || index.get<long long>() < 0) {
            error("an override needs \"path\" (text), \"type\" (a component class) and \"index\" (0 or more)");
            return nullptr;
        }
        SceneObject* target = instance.findChild(path.get<std::string>());
        if (!target) {
            Step s(*this, "path");
            error("no object \"" + path.get<std::string>() + "\" in the instance");
            return nullptr;
        }
        long long n = index.get<long long>();
        for (auto& c : target->components())
            if (c->type().name == type.get<std::string>() && n-- == 0) return c.get();
        // The index is read from the JSON again because n has been counted down.
        error("no " + type.get<std::string>() + " number " + std::to_string(index.get<long long>()) + " on \"" +
              path.get<std::string>() + "\"");
        return nullptr;
    }

    // Paths are looked up from the root of this template. One that leads nowhere is logged with
    // its saved place and its assign is not called, but the template still loads.
    void resolveReferences(SceneObject& root) {
        for (auto& p : pending_) {
            SceneObject* target = root.findChild(p.path);
            if (target) p.assign(target);
            else Log::error(where(p.place) + ": no object \"" + p.path + "\" in the template");
        }
        pending_.clear();
    }

    std::string source_;
    std::vector<std::string> path_;
    std::vector<PendingRef> pending_;
    FieldKey currentField_;
    int errors_ = 0;
};

// Writes a tree in the template form; references become paths from the written root.
class TemplateWriter final : public FieldWriteContext {
public:
    // Paths are measured from this root, so write should be started on the same object, as toJson
    // does.
    explicit TemplateWriter(const SceneObject& root) : root_(root) {}

    std::optional<std::string> objectPath(const Object* object) override {
        const auto* obj = dynamic_cast<const SceneObject*>(object);
        std::vector<const std::string*> names;
        // Climbs from the object to the root, collecting names from the inside out; joined in
        // reverse they read "Body/Arm". Anything outside the written tree, or not a SceneObject at
        // all, reaches null first and has no path.
        for (const SceneObject* at = obj; at != &root_; at = at->parent()) {
            if (!at) return std::nullopt;
            names.push_back(&at->name());
        }
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
        // Looks the path up the way the reader will, which exposes siblings with equal names.
        if (root_.findChild(path) != obj)
            Log::warning("Reference to \"" + path + "\" in \"" + root_.name() +
                         "\" is ambiguous (siblings share a name); it will read back as the first of them");
        return path;
    }

    // Leaves out whatever equals the value a new object is taken to have, by exact comparison; the
    // name is always written. Objects and components already marked destroyed are skipped.
    nlohmann::ordered_json write(const SceneObject& obj) {
        nlohmann::ordered_json out;
        out["name"] = obj.name();
        if (!obj.activeSelf()) out["active"] = false;
        if (obj.layer() != 0) {
            const std::string layer = Layers::layerToName(obj.layer());
            // A layer without a name is written as its index; readLayer accepts both forms.
            out["layer"] = layer.empty() ? nlohmann::ordered_json(obj.layer()) : nlohmann::ordered_json(layer);
        }
        const Transform& t = obj.transform();
        if (t.localPosition() != Vector3(0.f)) out["position"] = FieldCodec<Vector3>::write(t.localPosition(), *this);
        if (t.localRotation() != Quaternion(1, 0, 0, 0))
            out["rotation"] = FieldCodec<Quaternion>::write(t.localRotation(), *this);
        if (t.localScale() != Vector3(1.f)) out["scale"] = FieldCodec<Vector3>::write(t.localScale(), *this);
        auto components = nlohmann::ordered_json::array();
        for (auto& c : obj.components())
            if (!c->destroyed()) components.push_back(writeComponent(*c));
        if (!components.empty()) out["components"] = std::move(components);
        auto children = nlohmann::ordered_json::array();
        for (auto& child : obj.children())
            if (!child->destroyed()) children.push_back(write(*child));
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

private:
    nlohmann::ordered_json writeComponent(const Component& c) {
        nlohmann::ordered_json out;
        out["type"] = c.type().name;
        if (!c.enabled()) out["enabled"] = false;
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = &c.type(); t; t = t->base) chain.push_back(t);
        auto* self = const_cast<Component*>(&c); // `self` only casts; the fields are read, not changed
        // The chain was collected from the most derived class upwards, so walking it backwards
        // writes base class fields first, and ordered_json keeps that order in the file.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (auto& f : (*it)->fields) out[f.name] = f.write((*it)->self(self), *this);
        return out;
    }

    const SceneObject& root_;
};

std::string syntaxMessage(const Json::parse_error& e) {
    std::string what = e.what();
    // Drops the library's "[json.exception...] " prefix and keeps the readable part. Without such
    // a prefix the text stays as it is.
    if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    return "JSON " + what + " (byte " + std::to_string(e.byte) + ")";
}

std::shared_ptr<Asset> loadTemplate(const std::filesystem::path& file, const std::string& resourcePath) {
    const std::string source = resourcePath + file.extension().string();
    // Catches cycles that don't come through nestedTemplate, such as a component field that loads
    // a template as an asset. The check must come before BuildingScope, or the path would find
    // itself.
    if (auto cycle = cycleThrough(resourcePath)) {
        Log::error("Template \"" + source + "\" includes itself: " + *cycle);
        return nullptr;
    }
    // Has to stay alive until fromJson returns, since nested loads happen inside that call.
    BuildingScope building(resourcePath);
    auto text = AssetDatabase::readFile(file);
    if (!text) return nullptr;
    return Template::fromJson(*text, source);
}

// Runs during static initialisation and is there for its effect alone. The values follow the
// member order of AssetLoader: type, extensions, load, name.
[[maybe_unused]] const bool kRegistered =
    AssetDatabase::registerLoader({typeid(Template), {".prefab"}, loadTemplate, "Template"});

} // namespace

// Each call clones anew and the prototype stays untouched, so one cached template can serve many
// copies. The clone is handed over to adopt, which puts it in the scene.
SceneObject* Template::instantiate(Transform* parent) const {
    return SceneObject::adopt(root_->cloneDetached(), parent);
}

std::shared_ptr<Template> Template::fromJson(const std::string& text, const std::string& source) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::error("Template \"" + source + "\": " + syntaxMessage(e));
        return nullptr;
    }
    auto root = TemplateReader(source).read(j);
    // Null means the root itself was refused. Problems further down have been logged and skipped,
    // and the template is still returned.
    if (!root) return nullptr;
    auto t = std::make_shared<Template>();
    t->root_ = std::move(root);
    return t;
}

nlohmann::ordered_json Template::toJson(const SceneObject& root) { return TemplateWriter(root).write(root); }

} // namespace vr
