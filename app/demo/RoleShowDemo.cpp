/*
 * Shows one role in a preview and records how it responds. start, SetSkin and Close work on the
 * same preview handle, and the outcome goes out through Report. In a headless run update also
 * feeds the engine's frame count to Script, which changes skins, drags, taps and closes in that
 * order by calling the preview's touch methods directly.
 */
#include "app/demo/RoleShowDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/role/ZRoleCtrl.h"

VR_REGISTER_COMPONENT(RoleShowDemo);

namespace {
constexpr vr::Vector2 kPress{540, 900};
// Frame numbers of the script. The drag moves on frames 181 to 190 and the tap is held on 221 to
// 226, so the gestures don't overlap, and both fall between the last skin change at 150 and the
// close at 300.
constexpr long long kDragStart = 180, kDragFrames = 10, kTapStart = 220, kTapFrames = 6, kClose = 300;
constexpr float kDragPixels = 90;
} // namespace

void RoleShowDemo::Describe(vr::TypeBuilder<RoleShowDemo>& t) {
    t.field("preview", &RoleShowDemo::preview)
        .field("roleId", &RoleShowDemo::roleId)
        .field("firstSkin", &RoleShowDemo::firstSkin)
        .field("showPosition", &RoleShowDemo::showPosition)
        .method("SetSkin", &RoleShowDemo::SetSkin)
        .method("Close", &RoleShowDemo::Close);
}

void RoleShowDemo::start() {
    if (RolePerformanceUI* ui = preview.get()) ui->Init(roleId, firstSkin, showPosition, nullptr, false, false);
    Report();
}

// Runs Init again with the same role and another skin. Only a successful Init is counted, and the
// one in start isn't.
void RoleShowDemo::SetSkin(int skinIndex) {
    RolePerformanceUI* ui = preview.get();
    if (ui && ui->Init(roleId, skinIndex, showPosition, nullptr, false, false)) ++skinChanges;
    Report();
}

// Release reports its end through a callback that may come after this component is gone, hence the
// handle in place of a plain this.
void RoleShowDemo::Close() {
    const vr::Handle<RoleShowDemo> self(this);
    if (RolePerformanceUI* ui = preview.get())
        ui->Release([self] {
            if (RoleShowDemo* demo = self.get()) {
                ++demo->onEndCalls;
                demo->Report();
            }
        });
}

void RoleShowDemo::update() {
    if (vr::Engine::current().headless()) Script(vr::Time::frameCount());
}

// The same calls a finger makes through the preview's touch tracker.
void RoleShowDemo::Script(long long frame) {
    RolePerformanceUI* ui = preview.get();
    if (!ui) return;
    // Pairs of frame and skin index. The last pair leaves skin 2 in place for the drag and the
    // tap.
    for (const auto& [at, skin] : {std::pair{30, 0}, {60, 1}, {90, 3}, {120, 4}, {150, 2}})
        if (frame == at) SetSkin(skin);
    // 90 pixels over 10 frames is 9 per frame: the finger is 9 pixels right of the press at frame
    // 181 and 90 at frame 190.
    const float step = kDragPixels / kDragFrames;
    if (frame == kDragStart) ui->OnPointerDownBegin(kPress);
    if (frame > kDragStart && frame <= kDragStart + kDragFrames) {
        ui->OnPointerDown(kPress);
        ui->OnDrag(kPress + vr::Vector2(step * float(frame - kDragStart), 0));
    }
    // Lifts the finger at frame 191 where the last move left it, x = 630, so the release adds no
    // movement.
    if (frame == kDragStart + kDragFrames + 1) {
        ui->OnPointerUp(kPress + vr::Vector2(kDragPixels, 0));
        Report();
    }
    // A tap is the same press and hold without OnDrag. At frame 226 the last hold comes before the
    // release.
    if (frame == kTapStart) ui->OnPointerDownBegin(kPress);
    if (frame > kTapStart && frame <= kTapStart + kTapFrames) ui->OnPointerDown(kPress);
    if (frame == kTapStart + kTapFrames) ui->OnPointerUp(kPress);
    // Read at frame 228, two frames after the release, which leaves the animator time to change
    // state.
    if (frame == kTapStart + kTapFrames + 2) {
        ModelShowScene* set = ui->modelShowScene();
        ZRoleCtrl* role = set ? set->role() : nullptr;
        vr::Animator* animator = role && role->zRoleAnim() ? role->zRoleAnim()->animator() : nullptr;
        tapAction = animator ? animator->currentStateName(0) : "";
        Report();
    }
    if (frame == kClose) Close();
}

// The counters are written before the set is looked up, so they are still updated when there is no
// set. The entries below then keep the values of an earlier report.
void RoleShowDemo::Report() {
    auto& r = vr::Engine::current().report()["roleShow"];
    r["skinChanges"] = skinChanges;
    r["onEndCalls"] = onEndCalls;
    r["tapAction"] = tapAction;
    RolePerformanceUI* ui = preview.get();
    ModelShowScene* set = ui ? ui->modelShowScene() : nullptr;
    if (!set) return;
    const auto& tex = set->renderTex();
    r["textureSize"] = {tex->width(), tex->height()};
    r["rawImageShowsSet"] = ui->rawImage() && ui->rawImage()->texture() == tex;
    if (ZRoleCtrl* role = set->role()) {
        // Rounded to whole degrees before the remainder, so 359.7 becomes 360 and is reported as
        // 0.
        r["yaw"] = std::lround(role->zRoleAnim()->transform().localEulerAngles().y) % 360;
        r["skinIndex"] = set->skinIndex();
    }
}
