#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleInfoUI.h"

namespace vr {
class Slider;
class Sprite;
class Text;
} // namespace vr
class PlayerEntity;

// The label over the player: its status title, coloured, and its health as a bar whose fill
// wears the status's sprite.
class PlayerInfo : public BattleInfoUI {
    VR_COMPONENT(PlayerInfo, BattleInfoUI)
public:
    // How each status looks; indexed by the player's status (sick 0 .. invincible 3).
    struct StatusLook {
        const char* titleKey;
        vr::Color titleColor;
        vr::Color outlineColor;
    };

    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo& other);
    static void Describe(vr::TypeBuilder<PlayerInfo>& t);

    vr::Handle<vr::Text> titleText;
    vr::Handle<vr::Slider> healthProgress;
    std::shared_ptr<vr::Sprite> invincibleFillSprite, healthFillSprite, subhealthyFillSprite, sickFillSprite;
    vr::Color subhealthyColor{1.f, 0.79f, 0.24f, 1.f};
    vr::Color invincibleColor{1.f, 0.79f, 0.24f, 1.f};

    // Follows `refer` with `offset` and shows its player's status; `health` is not read (the
    // player's own value is).
    void Init(float health, vr::Transform* refer, WorldToUIPos worldToUI, vr::Vector3 offset);
    using BattleInfoUI::Init;

    StatusLook LookOf(int status) const;
    PlayerEntity* player() const { return m_Player.get(); }

private:
    std::shared_ptr<vr::Sprite> FillOf(int status) const;
    void ShowStatus(const PlayerEntity& player);

    vr::Handle<PlayerEntity> m_Player;
    int m_ShownStatus = -1;
};
