/*
 * Takes a battle from not started through gaming to its end. Init stores the ids and the play
 * area, GameStart starts the clock, and update polls battleFinished and hands the result to
 * onBattleFinish. The position helpers work on the area that Init leaves behind. Entities made
 * during play come from a pool created on first use and hang under a node made in awake.
 */
#include "game/battle/BattleController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleMapData.h"
#include "game/battle/GlobalConfig.h"
#include "game/util/GameDebug.h"
#include "game/util/ScreenshotHelper.h"

VR_REGISTER_COMPONENT(BattleController);

// Just the time limit is carried over. State, area, entities, listener, callback and pool start at
// their defaults, so a copy needs its own Init.
BattleController::BattleController(const BattleController& other)
    : vr::Component(other), m_LimitTime(other.m_LimitTime) {}

void BattleController::awake() {
    vr::SceneObject* node = vr::SceneObject::create("动态物件");
    node->transform().setParent(&transform(), false);
    m_DynamicWidgetsNode = node;
}

// Null before awake has run and once the node is gone; GenViewEntity passes that null on as the
// parent.
vr::Transform* BattleController::dynamicWidgetsNode() const {
    vr::SceneObject* node = m_DynamicWidgetsNode.get();
    return node ? &node->transform() : nullptr;
}

void BattleController::Init(const BattleData* battleData, int64_t myPlayerId, Battle3DScene* battle3DScene,
                            const BattleMapData* mapData, const BattleDataConfig* /*dataConfig*/) {
    // Refused before any field is written, so the values of an earlier Init stay as they were.
    if (!battleData) {
        GameDebug::LogError("battle null");
        return;
    }
    m_State = State_NotStarted;
    m_Battle3DScene = battle3DScene;
    m_PlayerId = myPlayerId;
    m_Level = battleData->level;
    m_MapId = battleData->mapId;
    // Clears the area of an earlier battle; these zeros remain when neither markers nor map bounds
    // can be used.
    m_MinX = m_MaxX = m_MinZ = m_MaxZ = 0;
    if (battle3DScene)
        SetAreaFromScene(*battle3DScene, mapData);
    else
        GameDebug::LogError("Battle " + std::to_string(m_MapId) + " has no scene: its play area is empty");
}

// The corner markers give the area in world units. Without them the map file's bounds (in
// the template's own coordinates) are carried into the world through the scene's root.
void BattleController::SetAreaFromScene(const Battle3DScene& scene, const BattleMapData* mapData) {
    vr::Transform* leftDown = scene.leftDown.get();
    vr::Transform* rightTop = scene.rightTop.get();
    vr::Vector3 low, high;
    // Both corners are needed: a single marker is ignored and the map bounds are used for both.
    if (leftDown && rightTop) {
        low = leftDown->position();
        high = rightTop->position();
    } else {
        const std::string name = scene.gameObject() ? scene.gameObject()->name() : std::string("?");
        GameDebug::LogError("Scene template \"" + name + "\" lacks its " + (leftDown ? "rightTop" : "leftDown") +
                            " marker: the play area comes from " + (mapData ? "the map file" : "nowhere, it is empty"));
        if (!mapData) return;
        // With an unrotated, unscaled root at x 100, a map minX of -5 becomes -5 + 100 = 95 in the
        // world.
        low = scene.transform().transformPoint({mapData->minX, 0, mapData->minZ});
        high = scene.transform().transformPoint({mapData->maxX, 0, mapData->maxZ});
    }
    // Stored as given, not sorted. ClampPos and IsPosInRange need the left-down corner to have the
    // smaller x and z.
    m_MinX = low.x;
    m_MaxX = high.x;
    m_MinZ = low.z;
    m_MaxZ = high.z;
}

void BattleController::GameStart() {
    m_State = State_Gaming;
    m_GameStartTime = vr::Time::time();
    m_GameStartFrame = vr::Time::frameCount();
}

void BattleController::update() {
    if (m_State == State_NotStarted) return;
    const long long frame = vr::Time::frameCount();
    // Counts engine frames, not frames since GameStart: a battle decided on frame 37 is noticed on
    // frame 40.
    if (frame % 10 == 0 && m_State != State_End && battleFinished()) {
        // Set before the report, so the callback already sees an ended battle and later frames do
        // not report again.
        m_State = State_End;
        BattleFinish();
    }
    if (GlobalConfig::AutoScreenShop && frame % 60 == 0 && !battleFinished()) ScreenshotHelper::Capture();
}

void BattleController::BattleFinish() {
    // Without a result nothing is reported, and update does not try again because the state is
    // already State_End.
    std::optional<BattleResult> result = GetBattleResult();
    if (result && onBattleFinish) onBattleFinish(*result);
}

IBattleControllerView* BattleController::battleListener() const {
    // An empty handle can mean a listener that was never a component or one that is gone; the flag
    // tells them apart, and in the second case the raw pointer must not be used.
    if (m_ListenerIsComponent && !m_ListenerComponent) return nullptr;
    return m_BattleListener;
}

void BattleController::setBattleListener(IBattleControllerView* listener) {
    m_BattleListener = listener;
    // A cross-cast from the interface to the component base, null for a plain object or a null
    // listener. A plain object is held by raw pointer alone, so it has to be replaced here before
    // it is destroyed.
    auto* component = dynamic_cast<vr::Component*>(listener);
    m_ListenerComponent = component;
    m_ListenerIsComponent = component != nullptr;
}

float BattleController::time() const {
    if (m_State == State_NotStarted) return 0;
    // Subtracted as doubles and narrowed afterwards, which keeps small steps exact when the engine
    // has run for long. The clock goes on after State_End.
    return static_cast<float>(vr::Time::time() - m_GameStartTime);
}

float BattleController::deltaTime() const { return vr::Time::deltaTime(); }

long long BattleController::frameCount() const { return vr::Time::frameCount() - m_GameStartFrame; }

Battle3DScene* BattleController::battle3DScene() const { return m_Battle3DScene.get(); }

AudioController* BattleController::audioManager() const {
    Battle3DScene* scene = m_Battle3DScene.get();
    return scene ? scene->audioManager() : nullptr;
}

ObjectPool* BattleController::pool() {
    // Also true when an earlier pool is gone, in which case a new one is made.
    if (!m_Pool) {
        ObjectPool* made = gameObject()->addComponent<ObjectPool>();
        made->disactiveObjAtRecycle = false; // recycled entities stay active; their owner hides them
        m_Pool = made;
    }
    return m_Pool.get();
}

void BattleController::Recycle(ViewEntity* viewEntity) { pool()->Recycle(viewEntity); }

bool BattleController::CheckBlockWithObj(vr::Vector3 fromPos, vr::Vector3 toPos, vr::RaycastHit& hit,
                                         uint32_t layer) const {
    vr::Vector3 d = toPos - fromPos;
    d.y = 0;
    const float length = glm::length(d);
    // Also keeps the division below from dividing by zero. `hit` is written only when something is
    // found.
    if (!(length > 0)) return false; // no direction to look in
    // From (0, 5, 0) to (3, 0, 4) the flat difference is (3, 0, 4) with length 5, so the ray runs
    // from (0, 1, 0) along (0.6, 0, 0.8) for 5 units.
    auto found = vr::Physics::raycast({fromPos.x, 1.f, fromPos.z}, d / length, length, layer);
    if (!found) return false;
    hit = *found;
    return true;
}

vr::Vector3 BattleController::ClampPos(vr::Vector3 pos, float margin) const {
    return ClampPos(pos, m_MinX, m_MaxX, m_MinZ, m_MaxZ, margin);
}

vr::Vector3 BattleController::ClampPos(vr::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float margin) {
    // With x bounds 0 and 10 and margin 6, x 5 is raised to 6 and then lowered to 4. The height
    // passes through unchanged.
    if (pos.x < minX + margin) pos.x = minX + margin;
    if (pos.z < minZ + margin) pos.z = minZ + margin;
    if (pos.x > maxX - margin) pos.x = maxX - margin;
    if (pos.z > maxZ - margin) pos.z = maxZ - margin;
    return pos;
}

bool BattleController::IsPosInRange(vr::Vector3 pos, float margin) const {
    return IsPosInRange(pos, m_MinX, m_MaxX, m_MinZ, m_MaxZ, margin);
}

bool BattleController::IsPosInRange(vr::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float margin) {
    // The edges count as inside: with bounds 0 and 10 and margin 1, 1 and 9 pass and 9.5 does not.
    // When the margin is over half the width, no position passes, not even a clamped one.
    return minZ + margin <= pos.z && minX + margin <= pos.x && pos.x <= maxX - margin && pos.z <= maxZ - margin;
}

vr::Vector3 BattleController::RandomPos(float margin) const {
    // A margin over half the width crosses the bounds, which the static overload puts in order: 0
    // to 10 with margin 6 draws between 4 and 6.
    return RandomPos(m_MinX + margin, m_MaxX - margin, m_MinZ + margin, m_MaxZ - margin);
}

vr::Vector3 BattleController::RandomPos(float minX, float maxX, float minZ, float maxZ) {
    vr::Random& random = vr::Engine::current().random();
    // x is drawn before z; swapping the draws would change the positions that a given seed
    // produces.
    const float x = random.range(std::min(minX, maxX), std::max(minX, maxX));
    const float z = random.range(std::min(minZ, maxZ), std::max(minZ, maxZ));
    return {x, 0.f, z};
}

// Shifting by a negative count is undefined, hence the test; the resulting 0 selects no layer.
// Layer 2 gives 4, and the layer must be below 32.
uint32_t BattleController::LayerMask(int layer) { return layer < 0 ? 0u : 1u << layer; }
int BattleController::layerDefault() { return vr::Layers::nameToLayer(Layer_Default); }
int BattleController::layerTransparentFX() { return vr::Layers::nameToLayer(Layer_TransparentFX); }
int BattleController::layerIgnoreRaycast() { return vr::Layers::nameToLayer(Layer_IgnoreRaycast); }
uint32_t BattleController::layerDefaultMask() { return LayerMask(layerDefault()); }
uint32_t BattleController::layerTransparentFXMask() { return LayerMask(layerTransparentFX()); }
uint32_t BattleController::layerIgnoreRaycastMask() { return LayerMask(layerIgnoreRaycast()); }
