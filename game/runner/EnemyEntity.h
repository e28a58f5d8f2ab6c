#pragma once
#include "engine/core/Handle.h"
#include "game/battle/RoleEntity.h"

struct BattlePlayerData;
class MBattleDataConfig;
class PlayerEntity;

// A character on the track that the player runs into. Its weight is its maxHp.
class EnemyEntity : public RoleEntity {
    VR_COMPONENT(EnemyEntity, RoleEntity)
public:
    static void Describe(vr::TypeBuilder<EnemyEntity>& t);

    // Buff router, full hit points and its action machine.
    using RoleEntity::Init;
    virtual void Init(const BattlePlayerData* playerData, const MBattleDataConfig* dataConfig);
    void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) override;
    // Enemies stand where the level puts them.
    void ClampPos() override {}

    float weight() const { return static_cast<float>(maxHp); }
    PlayerEntity* curTargetPlayer() const;
    void setCurTargetPlayer(PlayerEntity* player);

    bool moveHorizontal = false;
    float moveHorSpeed = 2;
    bool isCanAttack = true;

private:
    vr::Handle<PlayerEntity> m_CurTargetPlayer;
};
