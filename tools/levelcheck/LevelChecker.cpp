/*
 * Checks a level, meaning a map file and a level template that share a map id, and gathers
 * problems as findings with a file, a JSON pointer and a message. Run works from files to scene to
 * track: it parses both files, takes the scene, the logic parent and the player from the
 * template's root, builds the track from the player's PathMover, then measures the objects along
 * it in track coordinates. Each stage leaves its result in members that later stages read, so the
 * order of calls matters. The stages after CheckRoot return quietly, or find nothing to walk, when
 * an earlier result is absent.
 */
#include "tools/levelcheck/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

#include "engine/animation/PathMover.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/Battle3DScene.h"
#include "game/res/ResourceManager.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/FeverItemEntity.h"
#include "game/runner/GameBattleMapData.h"
#include "game/runner/HealItemEntity.h"
#include "game/runner/HealthyDoor.h"
#include "game/runner/HealthySelectDoor.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/SpringPlateEntity.h"
#include "game/runner/TestingObjs.h"
#include "game/runner/TripEntity.h"
#include "game/runner/WallEntity.h"
#include "game/runner/WinObj.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "tools/levelcheck/TemplatePointers.h"

namespace fs = std::filesystem;

namespace {

// Looked up by this exact name from the template's root; the value, finish and measuring passes
// walk only what lies under it.
const char* const kLogicParent = "逻辑物件";

// Rounds to two decimals to keep messages short: 1.23456 prints as 1.23 and 2.0 as 2. The stream's
// default six significant digits still apply, so 1e6 prints as 1e+06.
std::string Num(float v) {
    std::ostringstream out;
    out << std::round(v * 100) / 100;
    return out.str();
}

// Errors the game's readers log while it lives, turned into findings: "Template "f" at /p: m"
// and "Map file "f": /p: m" keep their file and pointer; anything else belongs to `file`.
class ReaderErrors {
public:
    // The sink captures this object's address and is registered in the body, when the mutex and
    // the line list already exist.
    explicit ReaderErrors(std::string file) : m_File(std::move(file)) {
        m_Sink = vr::Log::addSink([this](vr::LogLevel level, const std::string& text) {
            if (level != vr::LogLevel::Error) return;
            // The sink and Findings both touch m_Lines, so each takes the lock first.
            std::lock_guard lock(m_Mutex);
            m_Lines.push_back(text);
        });
    }
    // The sink must go before the members do, or the next logged line would be written into a
    // destroyed object.
    ~ReaderErrors() { vr::Log::removeSink(m_Sink); }
    // A copy would carry the same sink id and remove it a second time, while the sink itself still
    // points at the first object.
    ReaderErrors(const ReaderErrors&) = delete;

    std::vector<LevelFinding> Findings() const {
        std::lock_guard lock(m_Mutex);
        std::vector<LevelFinding> out;
        for (auto& line : m_Lines) out.push_back(Parse(line));
        return out;
    }

private:
    // Splits one logged line into file, pointer and message. For example, Template "a.prefab" at
    // /children/0: bad value becomes a.prefab, /children/0 and "bad value". A line with neither
    // prefix, or with no closing quote, is kept whole under m_File.
    LevelFinding Parse(const std::string& line) const {
        for (const std::string prefix : {"Template \"", "Map file \""}) {
            if (!line.starts_with(prefix)) continue;
            const size_t close = line.find('"', prefix.size());
            if (close == std::string::npos) break;
            const std::string file = line.substr(prefix.size(), close - prefix.size());
            std::string rest = line.substr(close + 1);
            // The first form drops all four characters of " at ", the second only the colon and
            // space, so in both cases the rest begins with the pointer's own slash.
            if (rest.starts_with(" at ")) rest.erase(0, 4);
            else if (rest.starts_with(": /")) rest.erase(0, 2);
            else return {file, "", rest.starts_with(": ") ? rest.substr(2) : rest};
            // The pointer ends at the first colon followed by a space; later colons stay in the
            // message. With no such colon the rest is all message and the pointer is empty.
            const size_t colon = rest.find(": ");
            if (colon == std::string::npos) return {file, "", rest};
            return {file, rest.substr(0, colon), rest.substr(colon + 2)};
        }
        return {m_File, "", line};
    }

    std::string m_File;
    int m_Sink = 0;
    // Mutable so that the const Findings can lock it.
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// Track-frame extents of the object's colliders (its own, else those of its plain children).
struct Extents {
    float left = 0, right = 0, back = 0, front = 0, bottom = 0, top = 0;
    bool any = false;
    // The first point sets both ends of each axis. Without that, an object lying from 40 to 42
    // along the track would seem to stretch from 0 to 42, because the fields start at zero.
    void Grow(const TrackFrame::Place& p) {
        if (!any) {
            left = right = p.lateral, back = front = p.along, bottom = top = p.height, any = true;
            return;
        }
        left = std::min(left, p.lateral), right = std::max(right, p.lateral);
        back = std::min(back, p.along), front = std::max(front, p.along);
        bottom = std::min(bottom, p.height), top = std::max(top, p.height);
    }
};

// Local half-extents and centre of a collider's shape; false for other shapes.
bool ShapeBox(const vr::Component& c, vr::Vector3& centre, vr::Vector3& half) {
    if (auto* box = dynamic_cast<const vr::BoxCollider*>(&c)) {
        centre = box->center(), half = box->size() * 0.5f;
        return true;
    }
    if (auto* capsule = dynamic_cast<const vr::CapsuleCollider*>(&c)) {
        centre = capsule->center();
        half = vr::Vector3(capsule->radius());
        // The capsule's height includes its round ends, so half of it is the reach along its axis,
        // but never less than the radius. Radius 0.5 with height 2 gives 1; with height 0.6 it
        // gives 0.5, a sphere.
        half[capsule->direction()] = std::max(capsule->radius(), capsule->height() * 0.5f);
        return true;
    }
    if (auto* sphere = dynamic_cast<const vr::SphereCollider*>(&c)) {
        centre = sphere->center(), half = vr::Vector3(sphere->radius());
        return true;
    }
    // Here centre and half are left as they were, so the caller must skip the shape.
    return false;
}

bool IsEntity(const vr::SceneObject& o) { return o.getComponentDerived<ViewEntity>() != nullptr; }

// Gathers the enabled colliders of the object and its active children into one list. A child that
// is an entity stops the descent, so its colliders do not widen the parent's extents; own is true
// only for the starting object, which may be an entity itself. The pointers are borrowed from the
// template.
void ShapesOf(const vr::SceneObject& o, bool own, std::vector<std::pair<const vr::SceneObject*, const vr::Component*>>& out) {
    if (!o.activeSelf() || (!own && IsEntity(o))) return;
    for (auto& c : o.components())
        if (dynamic_cast<const vr::Collider*>(c.get()) && c->enabled()) out.push_back({&o, c.get()});
    for (auto& child : o.children()) ShapesOf(*child, false, out);
}

// Visits a parent before its children, and an inactive object hides its whole subtree. The same
// callable is handed down by reference, so any state it keeps lasts through the walk.
template <class F>
void EachActive(const vr::SceneObject& o, F&& f) {
    if (!o.activeSelf()) return;
    f(o);
    for (auto& child : o.children()) EachActive(*child, f);
}

// An object counts as below itself. A null ancestor gives false, since the loop ends before
// comparing with null.
bool Below(const vr::SceneObject& o, const vr::SceneObject* ancestor) {
    for (const vr::SceneObject* at = &o; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

} // namespace

LevelChecker::LevelChecker(LevelSource level) : m_Level(std::move(level)) {}
// Defined here, where TemplatePointers is a complete type, which the unique_ptr holding it needs
// in order to delete it.
LevelChecker::~LevelChecker() = default;

// The asset root is set before any level is read, and stays set afterwards because the database is
// a shared instance. Each level gets a fresh checker, so no findings or measured objects carry
// over to the next.
std::vector<LevelChecker::Report> LevelChecker::CheckPath(const fs::path& path) {
    if (auto tree = LevelSource::AssetsTree(path)) vr::AssetDatabase::instance().setRoot(fs::absolute(*tree));
    std::vector<Report> out;
    for (auto& level : LevelSource::Find(path)) out.push_back({level, LevelChecker(level).Run()});
    return out;
}

// Meant to be called once per checker: the findings are moved out on return, while m_Player and
// m_Met stay filled, so a second run would take the same player for a second one.
std::vector<LevelFinding> LevelChecker::Run() {
    for (auto& other : m_Level.sameId)
        Add(other.string(), "", "a second file for map id " + std::to_string(m_Level.id) + " (duplicate id)");
    CheckMapFile();
    // Without a template there is no object tree for the later stages, but what the map file
    // already showed is still returned.
    if (!LoadTemplate()) return std::move(m_Findings);
    CheckRoot();
    CheckTrack();
    CheckValues();
    CollectMet();
    CheckPlaces();
    CheckOverlaps();
    CheckFinish();
    CheckBudget();
    return std::move(m_Findings);
}

std::string LevelChecker::TemplateName() const { return m_Level.templateFile.string(); }
std::string LevelChecker::MapName() const { return m_Level.mapFile.string(); }

// An empty pointer means the finding is about the file as a whole.
void LevelChecker::Add(const std::string& file, const std::string& pointer, std::string message) {
    m_Findings.push_back({file, pointer, std::move(message)});
}

// Both AddAt forms need m_Pointers, so they may be called only after LoadTemplate has returned
// true.
void LevelChecker::AddAt(const vr::SceneObject& object, std::string message) {
    Add(TemplateName(), m_Pointers->Of(object), Quoted(object) + ": " + std::move(message));
}

// The message continues a sentence that starts with the object, component type and field, so it
// should begin with a verb: "Door": HealthyDoor.addValue is 5, outside -1..1.
void LevelChecker::AddAt(const vr::Component& component, const char* field, std::string message) {
    Add(TemplateName(), m_Pointers->Of(component, field),
        Quoted(*component.gameObject()) + ": " + component.type().name + "." + field + " " + std::move(message));
}

// Both limits are allowed values. The finiteness test comes first in the condition, so infinity
// and NaN are reported whatever the limits are.
void LevelChecker::Range(const vr::Component& component, const char* field, float value, float min, float max) {
    if (std::isfinite(value) && value >= min && value <= max) return;
    AddAt(component, field, "is " + Num(value) + ", outside " + Num(min) + ".." + Num(max));
}

std::string LevelChecker::Quoted(const vr::SceneObject& object) const { return "\"" + object.name() + "\""; }

void LevelChecker::CheckMapFile() {
    const std::string expected = "地图_" + std::to_string(m_Level.id) + ".bytes";
    if (m_Level.mapFile.empty()) {
        Add(TemplateName(), "", "no map file " + expected + " for map id " + std::to_string(m_Level.id));
        return;
    }
    // A wrong name does not end the check: the contents are still read and judged.
    if (m_Level.mapFile.filename() != expected)
        Add(MapName(), "", "the game reads this map as " + expected + "; this name is never loaded");
    const auto bytes = vr::AssetDatabase::readFile(m_Level.mapFile);
    {
        // The scope limits the listening to the parse itself, so errors logged before or after it
        // are not charged to this file.
        ReaderErrors errors(MapName());
        if (bytes) m_Map = BattleMapData::Parse<GameBattleMapData>(*bytes, MapName());
        for (auto& f : errors.Findings()) m_Findings.push_back(f);
    }
    if (!bytes && m_Findings.empty()) Add(MapName(), "", "cannot be read");
    // A map that did not parse leaves m_Map null, and CheckRoot then skips comparing the play area
    // with the scene's markers.
    if (!m_Map) return;
    if (m_Map->mapId != m_Level.id)
        Add(MapName(), "/mapId", "mapId is " + std::to_string(m_Map->mapId) + " but the file is for map " + std::to_string(m_Level.id));
    if (m_Map->limitTime < 0) Add(MapName(), "/limitTime", "limitTime is negative");
    if (m_Map->targetScore < 0) Add(MapName(), "/targetScore", "targetScore is negative");
    // Equal bounds count as empty too, since the minimum must be strictly below the maximum.
    if (!(m_Map->minX < m_Map->maxX)) Add(MapName(), "/maxX", "the play area is empty: maxX is not above minX");
    if (!(m_Map->minZ < m_Map->maxZ)) Add(MapName(), "/maxZ", "the play area is empty: maxZ is not above minZ");
}

// Returns false only when there is no object tree to check. A misnamed file is reported but still
// loaded.
bool LevelChecker::LoadTemplate() {
    if (m_Level.templateFile.empty()) {
        Add(MapName(), "", "no level template " + ResourceManager::D2(m_Level.id) + ".prefab for map id " + std::to_string(m_Level.id));
        return false;
    }
    const std::string expected = ResourceManager::D2(m_Level.id) + ".prefab";
    if (m_Level.templateFile.filename() != expected)
        Add(TemplateName(), "", "the game loads this level as " + expected + "; this name is never read");
    const auto text = vr::AssetDatabase::readFile(m_Level.templateFile);
    if (!text) {
        Add(TemplateName(), "", "cannot be read");
        return false;
    }
    {
        ReaderErrors errors(TemplateName());
        m_Template = vr::Template::fromJson(*text, TemplateName());
        for (auto& f : errors.Findings()) m_Findings.push_back(f);
    }
    if (!m_Template) return false;
    // The text is parsed a second time as plain JSON, because TemplatePointers needs the written
    // form beside the built objects to say where a value stands. With exceptions switched off, a
    // parse error yields a discarded value instead of a throw.
    m_Json = nlohmann::json::parse(*text, nullptr, false);
    m_Pointers = std::make_unique<TemplatePointers>(m_Json, m_Template->prototype());
    return true;
}

// Finds the scene, the logic parent and the player for the later stages.
void LevelChecker::CheckRoot() {
    const vr::SceneObject& root = m_Template->prototype();
    m_Scene = root.getComponent<MBattle3DScene>();
    // Returning here leaves m_Logic and m_Player null as well, which turns off every later stage
    // for this level.
    if (!m_Scene) {
        Add(TemplateName(), "/components", "the root carries no MBattle3DScene");
        return;
    }
    if (m_Scene->mapId() != m_Level.id)
        AddAt(*m_Scene, "m_MapId", "is " + std::to_string(m_Scene->mapId()) + " but the file is for map " + std::to_string(m_Level.id));
    if (!(m_Scene->runwayRange > 0)) AddAt(*m_Scene, "runwayRange", "must be above 0 (the lane's half-width)");
    Range(*m_Scene, "fogDensity", m_Scene->fogDensity, 0, 1);
    // If both markers are missing, only leftDown is named.
    if (!m_Scene->leftDown || !m_Scene->rightTop) {
        AddAt(*m_Scene, m_Scene->leftDown ? "rightTop" : "leftDown", "names no marker of the play area");
    } else if (m_Map) {
        // The markers' local positions are compared, so any transform of their parents is not
        // counted.
        const vr::Vector3 low = m_Scene->leftDown->localPosition(), high = m_Scene->rightTop->localPosition();
        const std::pair<const char*, std::pair<float, float>> sides[] = {
            {"minX", {m_Map->minX, low.x}}, {"maxX", {m_Map->maxX, high.x}},
            {"minZ", {m_Map->minZ, low.z}}, {"maxZ", {m_Map->maxZ, high.z}}};
        // The tolerance absorbs rounding in the two files: 4.005 against 4 passes, 4.02 against 4
        // is reported.
        for (auto& [name, values] : sides)
            if (std::abs(values.first - values.second) > 0.01f)
                Add(MapName(), std::string("/") + name, std::string(name) + " is " + Num(values.first) +
                    " but the scene's marker stands at " + Num(values.second));
    }
    m_Logic = root.findChild(kLogicParent);
    if (!m_Logic) {
        Add(TemplateName(), "/children", std::string("no \"") + kLogicParent + "\" object: the level controller finds nothing");
        return;
    }
    // What the controller sorts must sit where it looks.
    EachActive(root, [&](const vr::SceneObject& o) {
        const bool sorted = o.getComponent<PlayerEntity>() || o.getComponent<EnemyEntity>() || o.getComponent<BossEntity>() ||
                            o.getComponent<WinStepTrigger>() || o.getComponent<WinTriggerWidget>() ||
                            o.getComponent<WinObj>() || o.getComponent<TestingObjs>();
        if (sorted && !Below(o, m_Logic)) AddAt(o, std::string("outside \"") + kLogicParent + "\": the level controller never sees it");
        if (auto* p = o.getComponent<PlayerEntity>(); p && Below(o, m_Logic)) {
            // The first player in walk order is the one all later stages use; further ones are
            // only reported. A player outside the logic parent is reported above and never becomes
            // m_Player.
            if (m_Player) AddAt(o, "a second player; the runner has exactly one");
            else m_Player = p;
        }
    });
    // An inactive player, or one under an inactive parent, counts as absent because the walk skips
    // it.
    if (!m_Player) Add(TemplateName(), m_Pointers->Of(*m_Logic), "no active player (Scene/Battle/Player/Player)");
}

void LevelChecker::CheckTrack() {
    if (!m_Player) return;
    const vr::PathMover* mover = m_Player->gameObject()->getComponentInParent<vr::PathMover>();
    if (!mover) {
        AddAt(*m_Player->gameObject(), "rides no track: no PathMover on it or above it");
        return;
    }
    // Without a capsule on the player's own object, m_PlayerRadius keeps the value it had before.
    if (auto* collider = m_Player->gameObject()->getComponent<vr::CapsuleCollider>()) m_PlayerRadius = collider->radius();
    // Returning here leaves m_Track empty, so nothing is measured and the place, finish and budget
    // checks are skipped.
    if (mover->waypoints.size() < 2) {
        AddAt(*mover, "waypoints", "needs at least two waypoints");
        return;
    }
    if (mover->autoPlay) AddAt(*mover, "autoPlay", "is true: the track would start before the level does");
    if (!mover->speedBased) AddAt(*mover, "speedBased", "is false: the player's speed could not time the track");
    m_Track.emplace(*mover);
    const std::string waypoints = m_Pointers->Of(*mover, "waypoints");
    // An index can be appended only if the pointer really leads to the waypoints array, as in
    // /components/2/waypoints/3. Otherwise the finding uses the pointer as it came.
    const bool written = waypoints.ends_with("/waypoints");
    auto at = [&](int i) { return written ? waypoints + "/" + std::to_string(i) : waypoints; };
    for (int i : m_Track->RepeatedWaypoints())
        Add(TemplateName(), at(i), "waypoint " + std::to_string(i) + " repeats the one before: a gap in the path with no direction");
    for (int i : m_Track->SteepPieces(maxSlopeDegrees))
        Add(TemplateName(), at(i), "the path from waypoint " + std::to_string(i) + " climbs or drops more steeply than " +
            Num(maxSlopeDegrees) + "°: a gap the runner cannot follow");
    // On a bend tighter than the lane's half-width, the lane's inner edge would fold back on
    // itself, so the smallest radius allowed is the half-width plus a margin.
    const float minRadius = (m_Scene ? m_Scene->runwayRange : 2.f) + laneMargin;
    // A radius of 0 stands for a corner with no curve at all, so that message gives the turn in
    // degrees instead of a radius.
    for (auto& bend : m_Track->SharpBends(minRadius, maxCornerDegrees))
        Add(TemplateName(), at(bend.waypoint),
            bend.radius == 0 ? "the path turns " + Num(bend.degrees) + "° at once near waypoint " + std::to_string(bend.waypoint) +
                                   ": a kink sharper than the mover can follow"
                             : "the path bends with a radius of " + Num(bend.radius) + " m near waypoint " +
                                   std::to_string(bend.waypoint) + ", tighter than the lane (" + Num(minRadius) + " m)");
}

void LevelChecker::CheckValues() {
    if (!m_Logic) return;
    // Health values are judged against the player's own maximum; with no player the scale is taken
    // as 1.
    const float top = m_Player ? m_Player->maxHealthValue : 1.f;
    if (m_Player) {
        Range(*m_Player, "maxHealthValue", m_Player->maxHealthValue, 0.01f, 1e6f);
        Range(*m_Player, "initHealthy", m_Player->initHealthy, 0, top);
        // The upper limit is maxSpeed, so a minimum above the maximum is reported on minSpeed.
        Range(*m_Player, "minSpeed", m_Player->minSpeed, 0.01f, m_Player->maxSpeed);
    }
    EachActive(*m_Logic, [&](const vr::SceneObject& o) {
        // An item or a door may take health as well as give it, up to a full bar either way; a
        // heal item may not go below zero.
        if (auto* c = o.getComponent<ItemEntity>()) Range(*c, "value", c->value, -top, top);
        if (auto* c = o.getComponent<HealItemEntity>()) Range(*c, "value", c->value, 0, top);
        if (auto* c = o.getComponent<HealthyDoor>()) Range(*c, "addValue", c->addValue, -top, top);
        if (auto* c = o.getComponent<HealthySelectDoor>()) Range(*c, "minusValue", c->minusValue, -top, top);
        if (auto* c = o.getComponent<WallEntity>()) Range(*c, "healthValueRequired", c->healthValueRequired, 0, top);
        if (auto* c = o.getComponent<TripEntity>()) Range(*c, "value", c->value, -1, 1);
        if (auto* c = o.getComponent<JumpTriggerEntity>()) Range(*c, "winPower", c->winPower, 0.01f, 1000);
        if (auto* c = o.getComponent<SpringPlateEntity>()) Range(*c, "power", c->power, 0.01f, 1000);
        if (auto* c = o.getComponent<BlockEntity>()) Range(*c, "weight", c->weight, 0, 1e6f);
        if (auto* c = o.getComponent<WinTriggerWidget>()) Range(*c, "forceFactor", c->forceFactor, 0.01f, 1000);
        if (auto* c = o.getComponent<WinStepTrigger>()) {
            // The last step may ask for more than full health: nobody passes it, so every run ends there.
            Range(*c, "healthValueRequired", c->healthValueRequired, 0, 2 * top);
            if (c->multi < 1) AddAt(*c, "multi", "is " + std::to_string(c->multi) + ", below 1");
        }
        // The boss is looked up separately and held through an EnemyEntity pointer, so one maxHp
        // test serves both.
        const EnemyEntity* enemy = o.getComponent<EnemyEntity>();
        if (!enemy) enemy = o.getComponent<BossEntity>();
        if (enemy && enemy->maxHp <= 0) AddAt(*enemy, "maxHp", "is " + std::to_string(enemy->maxHp) + ": it could never be beaten");
        if (auto* boss = o.getComponent<BossEntity>()) Range(*boss, "attackInterval", boss->attackInterval, 0.01f, 1000);
    });
}

// Turns an object into a box in track coordinates: lateral, along and height. Needs m_Track. The
// centre is the projected position of the object itself, which need not be the middle of its
// colliders.
LevelChecker::Met LevelChecker::Measure(const vr::SceneObject& object, Kind kind) const {
    Met met;
    met.object = &object, met.kind = kind;
    met.centre = m_Track->Project(object.transform().position());
    std::vector<std::pair<const vr::SceneObject*, const vr::Component*>> shapes;
    ShapesOf(object, true, shapes);
    Extents e;
    for (auto& [owner, shape] : shapes) {
        vr::Vector3 centre, half;
        if (!ShapeBox(*shape, centre, half)) continue;
        const vr::Matrix4& toWorld = owner->transform().localToWorldMatrix();
        // The three bits of corner choose the signs of x, y and z: corner 5, binary 101, gives (+,
        // -, +). All eight corners are projected because, once the owner is rotated or scaled, any
        // of them may be the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const vr::Vector3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
            e.Grow(m_Track->Project(vr::Vector3(toWorld * vr::Vector4(centre + sign * half, 1.f))));
        }
    }
    // An object without a usable collider becomes a point at its centre, so the later comparisons
    // still have extents to work with.
    if (!e.any) e.Grow(met.centre);
    met.left = e.left, met.right = e.right, met.back = e.back, met.front = e.front, met.bottom = e.bottom, met.top = e.top;
    return met;
}

// Fills m_Met in walk order, one entry for each active object that has a kind. The first matching
// test decides, so an object with several of these components gets only the earliest kind.
void LevelChecker::CollectMet() {
    if (!m_Logic || !m_Track) return;
    EachActive(*m_Logic, [&](const vr::SceneObject& o) {
        std::optional<Kind> kind;
        float gain = 0;
        // A harmful item counts as zero because the player can leave it alone. Doors keep their
        // negative gain here; BestHealthBefore deals with it per row.
        if (auto* c = o.getComponent<ItemEntity>()) kind = Kind::Pickup, gain = std::max(c->value, 0.f);
        else if (auto* h = o.getComponent<HealItemEntity>()) kind = Kind::Pickup, gain = std::max(h->value, 0.f);
        else if (o.getComponent<FeverItemEntity>()) kind = Kind::Pickup;
        else if (auto* d = o.getComponent<HealthyDoor>()) kind = Kind::Door, gain = d->addValue;
        else if (auto* s = o.getComponent<HealthySelectDoor>()) kind = Kind::Door, gain = s->minusValue;
        else if (o.getComponent<WallEntity>()) kind = Kind::Wall;
        else if (o.getComponent<TripEntity>()) kind = Kind::Trip;
        else if (o.getComponent<JumpTriggerEntity>() || o.getComponent<SpringPlateEntity>()) kind = Kind::Launcher;
        else if (o.getComponent<EnemyEntity>()) kind = Kind::Enemy;
        else if (o.getComponent<BossEntity>()) kind = Kind::Boss;
        else if (o.getComponent<BlockEntity>()) kind = Kind::Block;
        else if (o.getComponent<WinStepTrigger>()) kind = IsHammerMark(o) ? Kind::Mark : Kind::Step;
        else if (o.layer() == vr::Layers::nameToLayer("Hammer") && o.getComponentDerived<vr::Collider>()) kind = Kind::Hammer;
        // An object of no kind is not recorded, but the walk still goes on to its children.
        if (!kind) return;
        m_Met.push_back(Measure(o, *kind));
        m_Met.back().gain = gain;
    });
}

// A step belongs to a hammer finish if some group above it also holds a WinTriggerWidget. The
// climb stops short of the logic parent: that holds the whole level, so a widget anywhere would
// otherwise turn every step into a mark.
bool LevelChecker::IsHammerMark(const vr::SceneObject& step) const {
    for (const vr::SceneObject* at = step.parent(); at && at != m_Logic; at = at->parent())
        if (at->getComponentInChildren<WinTriggerWidget>(true)) return true;
    return false;
}

// The player's middle moves within runwayRange and the body adds its radius. With 2 and 0.5 the
// reach is 2.5: an object from 2.4 to 3 can be touched, one from 2.6 to 3 cannot. Callers must
// make sure m_Scene is set.
bool LevelChecker::Reachable(const Met& met) const {
    const float reach = m_Scene->runwayRange + m_PlayerRadius;
    return met.right >= -reach && met.left <= reach;
}

// The place tests form one chain, so an object gets at most one of those findings; the layer test
// is separate and can add another. Finish steps are held only to the track's ends, not to the lane
// or the height.
void LevelChecker::CheckPlaces() {
    if (!m_Track || !m_Scene) return;
    // The order Enemy, Boss, Block must match the numbers kindIndex gives below.
    const int required[] = {vr::Layers::nameToLayer("Enemy"), vr::Layers::nameToLayer("Boss"), vr::Layers::nameToLayer("Block")};
    for (auto& met : m_Met) {
        const auto& o = *met.object;
        if (met.kind == Kind::Mark) continue;
        if (met.centre.along < -placeTolerance)
            AddAt(o, "off the track: " + Num(-met.centre.along) + " m before its start");
        else if (met.centre.along > m_Track->length() + placeTolerance)
            AddAt(o, "off the track: " + Num(met.centre.along - m_Track->length()) + " m past its end");
        else if (met.kind != Kind::Step && !Reachable(met))
            AddAt(o, "outside the lane: " + Num(met.centre.lateral) + " m from the track's middle, the player reaches ±" +
                         Num(m_Scene->runwayRange + m_PlayerRadius));
        else if (met.kind != Kind::Step && (met.top < -placeTolerance || met.bottom > maxHeight))
            AddAt(o, "off the track: " + Num(met.centre.height) + " m above it, out of the player's reach");
        const int kindIndex = met.kind == Kind::Enemy ? 0 : met.kind == Kind::Boss ? 1 : met.kind == Kind::Block ? 2 : -1;
        if (kindIndex >= 0 && o.layer() != required[kindIndex])
            AddAt(o, "is on the layer \"" + vr::Layers::layerToName(o.layer()) + "\"; the player meets it only on \"" +
                         vr::Layers::layerToName(required[kindIndex]) + "\"");
    }
}

void LevelChecker::CheckOverlaps() {
    // Kinds that get in the player's way. At least one object of a pair must be solid, unless both
    // are finish steps.
    auto solid = [](Kind k) { return k != Kind::Pickup && k != Kind::Step && k != Kind::Mark && k != Kind::Hammer; };
    for (size_t i = 0; i < m_Met.size(); ++i) {
        for (size_t j = i + 1; j < m_Met.size(); ++j) {
            const Met &a = m_Met[i], &b = m_Met[j];
            // Two steps in one place are one row laid twice; a step among track objects is not met.
            const bool steps = a.kind == Kind::Step && b.kind == Kind::Step;
            const bool finish = a.kind == Kind::Step || b.kind == Kind::Step || a.kind == Kind::Mark || b.kind == Kind::Mark;
            // So two steps are compared, and a pickup with a wall, but not two pickups, nor a step
            // with a door.
            if (!steps && (finish || (!solid(a.kind) && !solid(b.kind)))) continue;
            // An object nested in another is placed there as part of it, so their overlap is no
            // conflict.
            if (Below(*a.object, b.object) || Below(*b.object, a.object)) continue;
            // Two boxes are apart if they are separated on any one axis. An overlap no deeper than
            // overlapMargin still counts as apart, so neighbours that just touch are not reported.
            const bool apart = a.right - overlapMargin <= b.left || b.right - overlapMargin <= a.left ||
                               a.front - overlapMargin <= b.back || b.front - overlapMargin <= a.back ||
                               a.top - overlapMargin <= b.bottom || b.top - overlapMargin <= a.bottom;
            if (!apart)
                AddAt(*b.object, "overlaps " + Quoted(*a.object) + " at " + m_Pointers->Of(*a.object) +
                                     (steps ? ": two finish steps in one place" : ": the player cannot meet both"));
        }
    }
}

void LevelChecker::CheckFinish() {
    if (!m_Logic || !m_Track || !m_Scene) return;
    auto count = [&](Kind k) { return std::count_if(m_Met.begin(), m_Met.end(), [k](const Met& m) { return m.kind == k; }); };
    // Asked of the tree and not of m_Met, because the widget has no kind of its own there.
    const bool widget = m_Logic->getComponentInChildren<WinTriggerWidget>() != nullptr;
    if (count(Kind::Step) == 0 && count(Kind::Boss) == 0 && !widget)
        Add(TemplateName(), m_Pointers->Of(*m_Logic), "no finish: no finish step, hammer finish or boss");
    if (widget && count(Kind::Hammer) == 0)
        Add(TemplateName(), m_Pointers->Of(*m_Logic), "a hammer finish without a hammer (a collider on the layer \"Hammer\")");
    for (auto& met : m_Met) {
        if (met.kind != Kind::Boss) continue;
        // Stricter than CheckPlaces: no tolerance at the track's ends, and a collider is required,
        // since contact is what starts the fight.
        const bool met_ = met.centre.along >= 0 && met.centre.along <= m_Track->length() && Reachable(met) &&
                          met.object->getComponentDerived<vr::Collider>();
        if (!met_) AddAt(*met.object, "a boss without an attack route: the player's path never touches it");
    }
}

// An upper bound on the health a player can bring to this point: losses are left out and the start
// value is initHealthy. Starting at 0.5, with doors of 0.2 and 0.3 side by side and a lone door of
// -0.1 later, the sum is 0.5 + 0.3 + 0 = 0.8.
float LevelChecker::BestHealthBefore(float along) const {
    // Good items may all be taken; of doors side by side (a choice) only the best counts.
    std::vector<const Met*> doors;
    float sum = m_Player->initHealthy;
    for (auto& met : m_Met) {
        // Strictly before, so objects level with the asked point do not count.
        if (met.centre.along >= along) continue;
        if (met.kind == Kind::Pickup) sum += met.gain;
        if (met.kind == Kind::Door) doors.push_back(&met);
    }
    std::sort(doors.begin(), doors.end(), [](const Met* a, const Met* b) { return a->centre.along < b->centre.along; });
    // Each row is measured from its first door, not from the previous one: doors at 10, 10.6 and
    // 11.2 make a row of two and then a new row. The sort above is what makes neighbours in the
    // list neighbours on the track.
    for (size_t i = 0; i < doors.size();) {
        float best = doors[i]->gain;
        size_t j = i + 1;
        for (; j < doors.size() && doors[j]->centre.along - doors[i]->centre.along < 1.f; ++j) best = std::max(best, doors[j]->gain);
        sum += std::max(best, 0.f);
        i = j;
    }
    // Capping once at the end is enough, because every gain added is zero or more.
    return std::min(sum, m_Player->maxHealthValue);
}

// Looks for walls and finish steps that ask for more health than any route can supply.
void LevelChecker::CheckBudget() {
    if (!m_Player || !m_Track || !m_Scene) return;
    const MBattleDataConfig config;
    // status3Value is a fraction of full health, taken from a default-constructed config.
    const float healthy = config.status3Value * m_Player->maxHealthValue;
    const float reach = m_Scene->runwayRange + m_PlayerRadius;
    // These point into m_Met, which must not grow while they are in use.
    std::vector<const Met*> steps;
    for (auto& met : m_Met) {
        if (met.kind == Kind::Step) steps.push_back(&met);
        if (met.kind != Kind::Wall) continue;
        const float best = BestHealthBefore(met.centre.along);
        // Only a wall that covers the whole reach blocks the way. With a reach of 2.5, one from
        // -2.5 to 2.5 does, while one from -2 to 2.5 leaves room to pass.
        if (met.left <= -reach && met.right >= reach && best < healthy) {
            // A launcher less than jumpReach before the wall counts as a way over it.
            const bool launcher = std::any_of(m_Met.begin(), m_Met.end(), [&](const Met& m) {
                return m.kind == Kind::Launcher && m.centre.along < met.centre.along && m.centre.along > met.centre.along - jumpReach;
            });
            if (!launcher)
                AddAt(*met.object, "spans the lane and needs a healthy player (" + Num(healthy) + "), but no route reaches more than " +
                                       Num(best) + " health by here");
        }
    }
    CheckSteps(steps);
}

void LevelChecker::CheckSteps(const std::vector<const Met*>& steps) {
    // A step nobody passes ends every run there; only the last one may do so, or the steps
    // beyond it are never reached.
    std::vector<const Met*> ordered = steps;
    // m_Met follows the object tree, so the steps must be sorted along the track before "last" and
    // "after it" mean anything.
    std::sort(ordered.begin(), ordered.end(), [](const Met* a, const Met* b) { return a->centre.along < b->centre.along; });
    const float top = m_Player->maxHealthValue;
    for (size_t i = 0; i < ordered.size(); ++i) {
        // Never null here: CollectMet gives Kind::Step only to objects with a WinStepTrigger.
        const auto* step = ordered[i]->object->getComponent<WinStepTrigger>();
        const bool last = i + 1 == ordered.size();
        if (!last && step->healthValueRequired > top)
            AddAt(*step, "healthValueRequired", "is " + Num(step->healthValueRequired) + ", above full health (" + Num(top) +
                                                    "), but only the last step may stop every run");
        const float best = BestHealthBefore(ordered[i]->centre.along);
        // The small slack keeps rounding in the summed gains from failing a step that asks for
        // exactly the best health.
        if (!last && step->healthValueRequired > best + 1e-4f) {
            AddAt(*step, "healthValueRequired", "is " + Num(step->healthValueRequired) + ", but no route reaches more than " +
                                                    Num(best) + " health by this step: the " + std::to_string(ordered.size() - i - 1) +
                                                    " step(s) after it are never reached");
            // Only the first blocking step is reported, as the ones behind it are out of reach
            // anyway. With five steps and the second one blocking, the message counts three after
            // it.
            return;
        }
    }
}
