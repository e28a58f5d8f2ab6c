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
}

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

// After every update, so the track's move of this frame is already in.
void WMBCamera::lateUpdate() {
    const MBattleController* controller = mBattleController();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    if (!player) return;
    if (player->achieved && !m_IsShowPos3) ShowPos3();
    const vr::Vector3 at = transform().position();
    const vr::Vector3 target = player->transform().position();
    const vr::Vector3 p = at + (target - at) * m_LerpSpeed;
    float height = target.y;
    if (p.y < 0)
        height = 0;
    else if (vr::Time::time() - player->beginJumpTime < jumpFollowTime)
        height = at.y + (target.y - at.y) * jumpLerp;
    transform().setRotation(player->transform().rotation());
    transform().setPosition({p.x, height, p.z});
}
