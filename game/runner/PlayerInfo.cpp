/*
 * Shows the player's status and health over the character. Init finds the PlayerEntity on the
 * followed object and hands it to ShowStatus, which takes title, colours and fill sprite from
 * LookOf and FillOf when the status differs from the one last shown, and sets the bar on every
 * call.
 */
#include "game/runner/PlayerInfo.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/runner/PlayerEntity.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(PlayerInfo);

// Copies the described fields but not m_Player or m_ShownStatus: the copy starts without a player
// and with status -1, so its own Init looks the player up and draws everything afresh.
PlayerInfo::PlayerInfo(const PlayerInfo& other)
    : BattleInfoUI(other), titleText(other.titleText), healthProgress(other.healthProgress),
      invincibleFillSprite(other.invincibleFillSprite), healthFillSprite(other.healthFillSprite),
      subhealthyFillSprite(other.subhealthyFillSprite), sickFillSprite(other.sickFillSprite),
      subhealthyColor(other.subhealthyColor), invincibleColor(other.invincibleColor) {}

void PlayerInfo::Describe(vr::TypeBuilder<PlayerInfo>& t) {
    t.field("titleText", &PlayerInfo::titleText)
        .field("healthProgress", &PlayerInfo::healthProgress)
        .field("invincibleFillSprite", &PlayerInfo::invincibleFillSprite)
        .field("healthFillSprite", &PlayerInfo::healthFillSprite)
        .field("subhealthyFillSprite", &PlayerInfo::subhealthyFillSprite)
        .field("sickFillSprite", &PlayerInfo::sickFillSprite)
        .field("subhealthyColor", &PlayerInfo::subhealthyColor)
        .field("invincibleColor", &PlayerInfo::invincibleColor);
}

// A status outside the named cases looks sick, as it does in FillOf; the two switches must stay in
// step.
PlayerInfo::StatusLook PlayerInfo::LookOf(int status) const {
    constexpr vr::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};
    switch (status) {
    case PlayerEntity::Status_Invincible:
        return {"status_invincible", invincibleColor, white};
    case PlayerEntity::Status_Healthy:
        return {"status_healthy", green, black};
    case PlayerEntity::Status_Subhealthy:
        return {"status_subhealthy", subhealthyColor, red};
    default:
        return {"status_sick", red, white};
    }
}

std::shared_ptr<vr::Sprite> PlayerInfo::FillOf(int status) const {
    switch (status) {
    case PlayerEntity::Status_Invincible:
        return invincibleFillSprite;
    case PlayerEntity::Status_Healthy:
        return healthFillSprite;
    case PlayerEntity::Status_Subhealthy:
        return subhealthyFillSprite;
    default:
        return sickFillSprite;
    }
}

void PlayerInfo::Init(float /*health*/, vr::Transform* refer, WorldToUIPos worldToUI, vr::Vector3 offset) {
    BattleInfoUI::Init(refer, std::move(worldToUI), offset);
    // Looked up only while the handle is empty, so a later Init with another `refer` keeps the
    // first player.
    if (!m_Player && refer) m_Player = refer->gameObject()->getComponent<PlayerEntity>();
    if (const PlayerEntity* p = m_Player.get()) ShowStatus(*p);
}

void PlayerInfo::ShowStatus(const PlayerEntity& player) {
    const int status = player.status();
    // m_ShownStatus starts at -1, which matches none of the four statuses, so the first call fills
    // in the title and sprite.
    if (status != m_ShownStatus) {
        // Title, colours and sprite change only with the status: no text rebuild per change.
        m_ShownStatus = status;
        const StatusLook look = LookOf(status);
        if (vr::Text* title = titleText.get()) {
            title->setText(Localization::instance().GetValue(look.titleKey));
            title->setColor(look.titleColor);
            // The outline keeps the look's colour but has a fixed alpha of 0.5: black {0, 0, 0, 1}
            // is set as {0, 0, 0, 0.5}.
            if (auto* outline = title->gameObject()->getComponent<vr::Outline>())
                outline->setEffectColor({look.outlineColor.r, look.outlineColor.g, look.outlineColor.b, 0.5f});
        }
        vr::RectTransform* fill = healthProgress ? healthProgress->fillRect() : nullptr;
        // A status without a sprite leaves the previous fill in place.
        if (auto* image = fill ? fill->gameObject()->getComponent<vr::Image>() : nullptr)
            if (auto sprite = FillOf(status)) image->setSprite(std::move(sprite));
    }
    // Health can change within one status, so this stays outside the check above. Health 0.5 of a
    // maximum of 2 gives 0.25; a maximum of zero or less gives an empty bar instead of a division
    // by zero.
    if (vr::Slider* bar = healthProgress.get())
        bar->setValueWithoutNotify(player.maxHealthValue > 0 ? player.healthValue() / player.maxHealthValue : 0.f);
}
