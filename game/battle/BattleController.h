#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/BattleResult.h"
#include "game/battle/EntityFactory.h"
#include "game/battle/IBattleControllerView.h"
#include "game/battle/ViewEntity.h"
#include "game/res/ObjectPool.h"

class AudioController;
class Battle3DScene;
class BattleData;
class BattleDataConfig;
class BattleMapData;

// Owns one battle: its state, clock, play area, entities, run-time pool and end report.
// It knows no game rules; a game derives its own controller and says when the battle is
// decided and what it gave.
class BattleController : public vr::Component {
    VR_COMPONENT(BattleController, vr::Component)
public:
    static constexpr int State_NotStarted = 0;
    static constexpr int State_Gaming = 1;
    static constexpr int State_End = 2;
    static constexpr const char* Layer_Default = "Default";
    static constexpr const char* Layer_TransparentFX = "TransparentFX";
    static constexpr const char* Layer_IgnoreRaycast = "Ignore Raycast";
    // Read by presentation helpers of the level tools only.
    static inline bool review = false;

    BattleController() = default;
    BattleController(const BattleController& other);

    // Prepares the battle (state 0, ids, play area from the scene's corner markers). Empty
    // battle data is refused with an error. mapData and dataConfig are for subclasses; the
    // map bounds stand in for missing markers.
    void Init(const BattleData* battleData, int64_t myPlayerId, Battle3DScene* battle3DScene,
              const BattleMapData* mapData, const BattleDataConfig* dataConfig);
    virtual void GameStart();
    // True once the game's rules have decided the battle; checked every 10th frame.
    virtual bool battleFinished() const { return false; }
    // The report of a finished battle; the game's controller builds it.
    virtual std::optional<BattleResult> GetBattleResult() { return std::nullopt; }
    // Tells onBattleFinish the result, when both exist.
    virtual void BattleFinish();

    // The view that shows numbers; empty while none is set, and once a listening component
    // is gone.
    virtual IBattleControllerView* battleListener() const;
    virtual void setBattleListener(IBattleControllerView* listener);
    std::function<void(const BattleResult&)> onBattleFinish;

    int state() const { return m_State; }
    void setState(int state) { m_State = state; }
    bool GameStarted() const { return m_State != State_NotStarted; }
    bool gameEnd() const { return m_State == State_End; }
    // Battle seconds: 0 before GameStart, then scaled engine time since it.
    float time() const;
    float deltaTime() const;
    // Frames since GameStart.
    long long frameCount() const;
    int limitTime() const { return m_LimitTime; }
    int mapId() const { return m_MapId; }
    int level() const { return m_Level; }
    int64_t myPlayerId() const { return m_PlayerId; }
    Battle3DScene* battle3DScene() const;
    AudioController* audioManager() const;
    float minX() const { return m_MinX; }
    float maxX() const { return m_MaxX; }
    float minZ() const { return m_MinZ; }
    float maxZ() const { return m_MaxZ; }
    // Parent of what the battle makes as it goes (pooled entities, pieces).
    vr::Transform* dynamicWidgetsNode() const;
    ObjectPool* pool();

    const std::vector<vr::Handle<ViewEntity>>& allEntities() const { return m_AllEntities; }
    // The first live entity whose class is exactly T (never a subclass), else null.
    template <class T> T* GetEntity() const {
        for (const auto& handle : m_AllEntities)
            if (ViewEntity* e = handle.get(); e && typeid(*e) == typeid(T)) return static_cast<T*>(e);
        return nullptr;
    }
    template <class T> std::vector<T*> GetEntities() const {
        std::vector<T*> out;
        for (const auto& handle : m_AllEntities)
            if (ViewEntity* e = handle.get(); e && typeid(*e) == typeid(T)) out.push_back(static_cast<T*>(e));
        return out;
    }
    // A pooled T, or a new one under dynamicWidgetsNode (newObj true).
    template <class T> T* GenViewEntity(bool& newObj) {
        vr::Transform* parent = dynamicWidgetsNode();
        return pool()->GetCache<T>([parent] { return EntityFactory::NewViewEntity<T>(parent); }, newObj);
    }
    void Recycle(ViewEntity* viewEntity);

    // A horizontal obstacle test at height 1, from `fromPos` towards `toPos` as far as they
    // are apart (their heights are ignored).
    bool CheckBlockWithObj(vr::Vector3 fromPos, vr::Vector3 toPos, vr::RaycastHit& hit, uint32_t layer) const;

    virtual vr::Vector3 ClampPos(vr::Vector3 pos, float margin) const;
    // Lower bounds first: in an area narrower than twice the margin the upper bound wins.
    static vr::Vector3 ClampPos(vr::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float margin);
    bool IsPosInRange(vr::Vector3 pos, float margin) const;
    static bool IsPosInRange(vr::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float margin);
    vr::Vector3 RandomPos(float margin) const;
    // x and z drawn from the seeded game random, each between its two bounds in either order.
    static vr::Vector3 RandomPos(float minX, float maxX, float minZ, float maxZ);

    static int layerDefault();
    static int layerTransparentFX();
    static int layerIgnoreRaycast();
    static uint32_t layerDefaultMask();
    static uint32_t layerTransparentFXMask();
    static uint32_t layerIgnoreRaycastMask();
    // 1 << layer; 0 for an unknown layer (-1).
    static uint32_t LayerMask(int layer);

protected:
    void awake() override;
    void update() override;

    // Filled by the game's controller at initialisation.
    std::vector<vr::Handle<ViewEntity>> m_AllEntities;
    int m_LimitTime = 0;

private:
    void SetAreaFromScene(const Battle3DScene& scene, const BattleMapData* mapData);

    int m_State = State_NotStarted;
    int m_MapId = 0;
    int m_Level = 0;
    int64_t m_PlayerId = 1;
    double m_GameStartTime = 0;
    long long m_GameStartFrame = 0;
    vr::Handle<Battle3DScene> m_Battle3DScene;
    float m_MinX = 0, m_MaxX = 0, m_MinZ = 0, m_MaxZ = 0;
    vr::Handle<vr::SceneObject> m_DynamicWidgetsNode;
    // A listener that is a component is held by handle, so a gone HUD reads as none.
    IBattleControllerView* m_BattleListener = nullptr;
    vr::Handle<vr::Component> m_ListenerComponent;
    bool m_ListenerIsComponent = false;
    vr::Handle<ObjectPool> m_Pool;
};
