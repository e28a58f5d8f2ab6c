#include "game/runner/WMBCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/anim/ZTransformAnim.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(WMBCamera);

namespace {
constexpr float kFinishMoveTime = 1;
// Share of the remaining turn closed each frame: a sudden change of the player's heading
// (a reset pose at the hammer, a sharp bend) swings the view over a few frames, never in one.
constexpr float kTurnLerp = 0.2f;

// The player's heading along the track: its world rotation without pitch or roll, so a ramp
// or a tilted pose never tips or rolls the view (the finish view looks from the side, where
// a pitch of the rig would show as a roll).
vr::Quaternion HeadingOf(const vr::Transform& t, const vr::Quaternion& fallback) {
    vr::Vector3 forward = t.forward();
    forward.y = 0;
    if (glm::dot(forward, forward) < 1e-6f) return fallback;
    return vr::math::lookRotation(glm::normalize(forward));
}
} // namespace

void WMBCamera::Describe(vr::TypeBuilder<WMBCamera>& t) {
    t.field("camPos2Near", &WMBCamera::camPos2Near)
        .field("camPos2Far", &WMBCamera::camPos2Far)
        .field("camPos3", &WMBCamera::camPos3);
}

// The level's template listeners were removed by the scene; the camera brings its own.
void WMBCamera::start() {
    for (vr::Transform* marker : {camPos2Near.get(), camPos2Far.get(), camPos3.get()})
        if (marker) marker->gameObject()->setActive(false);
    if (vr::Camera* cam = Camera(); cam && !cam->gameObject()->getComponent<vr::AudioListener>())
        cam->gameObject()->addComponent<vr::AudioListener>();
}

MBattleController* WMBCamera::mBattleController() const {
    if (!m_BattleContorller) m_BattleContorller = gameObject()->getComponentInParent<MBattleController>();
    return m_BattleContorller.get();
}

ZTransformAnim* WMBCamera::transformAnim() {
    if (!m_TranslateAnim) m_TranslateAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_TranslateAnim.get();
}

void WMBCamera::ShowPos3() {
    m_IsShowPos3 = true;
    vr::Camera* cam = Camera();
    const vr::Transform* target = camPos3.get();
    if (!cam || !target) return;
    transformAnim()->MoveTo(&cam->transform(), target->localPosition(), kFinishMoveTime, nullptr, true);
    transformAnim()->RotateTo(&cam->transform(), target->localRotation(), kFinishMoveTime, nullptr, true);
}

// Before the start the rig waits where the run's trail will hold it (the gap that closing a share
// of it each frame keeps against the runner's speed), so home shows the run's framing and the
// start moves nothing. The step is the fixed one: a window's uneven frames would shake the view.
void WMBCamera::WaitAtTrail(const PlayerEntity& player, const vr::Quaternion& heading) {
    const float step = player.speed() * vr::Time::fixedDeltaTime();
    const float trail = m_LerpSpeed > 0 ? step * (1 - m_LerpSpeed) / m_LerpSpeed : 0;
    transform().setRotation(heading);
    transform().setPosition(player.transform().position() - heading * vr::Vector3(0, 0, trail));
    m_Placed = true;
}

// After every update, so the track's move of this frame is already in.
void WMBCamera::lateUpdate() {
    const MBattleController* controller = mBattleController();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    if (!player) return;
    if (player->achieved && !m_IsShowPos3) ShowPos3();
    const vr::Quaternion heading = HeadingOf(player->transform(), transform().rotation());
    if (!controller->GameStarted()) {
        WaitAtTrail(*player, heading);
        return;
    }
    const vr::Vector3 at = transform().position();
    const vr::Vector3 target = player->transform().position();
    // The finish view looks across the track, where the usual trail would push the player to
    // the edge of the picture: it keeps closer.
    const vr::Vector3 p = at + (target - at) * (m_IsShowPos3 ? finishLerp : m_LerpSpeed);
    float height = target.y;
    if (p.y < 0)
        height = 0;
    else if (vr::Time::time() - player->beginJumpTime < jumpFollowTime)
        height = at.y + (target.y - at.y) * jumpLerp;
    // The first frame takes the heading as it is; afterwards the rig turns towards it.
    transform().setRotation(m_Placed ? glm::slerp(transform().rotation(), heading, kTurnLerp) : heading);
    m_Placed = true;
    transform().setPosition({p.x, height, p.z});
}
