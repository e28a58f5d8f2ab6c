/*
 * Settles a finish step once, on first contact with the player, by comparing health with
 * healthValueRequired. A clear pass is recorded and opens the door at once; a narrow pass or a
 * fail goes through the station's test if there is one, and is applied directly otherwise. In the
 * test path control moves from placing the player to StartTest, then to the station's two
 * callbacks for the door and the end. Those steps run later, so they hold handles and check them
 * again before use.
 */
#include "game/runner/WinStepTrigger.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/anim/ZTransformAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/EndDoor.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TestingAnim.h"
#include "game/runner/TrackContact.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(WinStepTrigger);

namespace {
// Multipliers run cool to hot: x1 blue ... x10 red, the same ramp as the tower's marks.
const std::array<unsigned, 10> kMultiColors = {0x4D9DE0, 0x3CB3C9, 0x30C7B0, 0x38D495, 0x68DA75,
                                               0xD4D44E, 0xFFBA48, 0xFF9258, 0xFF755D, 0xFF5A5F};
} // namespace

void WinStepTrigger::Describe(vr::TypeBuilder<WinStepTrigger>& t) {
    t.field("multi", &WinStepTrigger::multi)
        .field("hitFX", &WinStepTrigger::hitFX)
        .field("testingAnim", &WinStepTrigger::testingAnim)
        .field("endDoor", &WinStepTrigger::endDoor)
        .field("healthValueRequired", &WinStepTrigger::healthValueRequired);
}

void WinStepTrigger::start() {
    // References set in the scene win; the children are searched only for those left empty.
    if (!testingAnim.get()) testingAnim = gameObject()->getComponentInChildren<TestingAnim, true>(true);
    if (!endDoor.get()) endDoor = gameObject()->getComponentInChildren<EndDoor>(true);
    ShowBanner();
}

// The banner shows the step's own multiplier, so art and rule never disagree.
void WinStepTrigger::ShowBanner() {
    vr::Transform* banner = transform().find("Banner");
    if (!banner) return;
    if (vr::Transform* label = banner->find("Label"))
        if (auto* text = label->gameObject()->getComponent<vr::WorldText>()) text->setText("\u00d7" + std::to_string(multi));
    // Only the colour index is clamped: multi 12 still prints 12 but takes the last colour, and
    // multi 0 takes the first instead of reading index -1.
    if (vr::Transform* plate = banner->find("Plate"))
        if (auto* r = plate->gameObject()->getComponent<vr::MeshRenderer>())
            r->material().setColor(vr::Color::fromHex(kMultiColors[std::clamp(multi, 1, 10) - 1]));
}

void WinStepTrigger::onTriggerEnter(vr::Collider& other) {
    if (m_Triggered) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    // Set only once a player is found, so other colliders do not use up the step, while a second
    // contact by the player cannot record or fail it again.
    m_Triggered = true;
    const float h = player->healthValue();
    // With 0.5 required, health 0.65 is a clear pass, 0.55 a narrow pass and 0.45 a fail.
    if (h - clearMargin >= healthValueRequired) return ClearPass();
    const bool passed = h >= healthValueRequired;
    if (testingAnim.get()) return Test(player, passed);
    if (passed)
        RecordPass();
    else
        Fail(player);
}

void WinStepTrigger::ClearPass() {
    RecordPass();
    EndDoor* door = endDoor.get();
    // The pass is already recorded, so a step without a door still counts. The station is hidden
    // only when there is a door to open.
    if (!door) return;
    if (TestingAnim* station = testingAnim.get()) station->Hide();
    door->Open();
}

// The player stops and is set square on the step at the height it has: a lifted player
// stays lifted.
void WinStepTrigger::Test(PlayerEntity* player, bool passed) {
    // The player stands still through the test; OnEndStep lets it move again after a pass.
    player->StopMove();
    ZTransformAnim* tween = player->transformAnim();
    vr::Transform& t = player->transform();
    const vr::Quaternion identity(1, 0, 0, 0);
    vr::Handle<WinStepTrigger> self(this);
    vr::Handle<PlayerEntity> who(player);
    auto start = [self, who, passed] {
        WinStepTrigger* step = self.get();
        if (step && who) step->StartTest(who.get(), passed);
    };
    if (!tween) return start();
    // Local x and z go to 0 while y is kept. Only this tween carries the callback; the rotations
    // run beside it for the same placeTime.
    tween->MoveTo(&t, {0, t.localPosition().y, 0}, placeTime, start, true);
    tween->RotateTo(&t, identity, placeTime, {}, true);
    if (ZRoleCtrl* model = player->rc()) tween->RotateTo(&model->transform(), identity, placeTime, {}, true);
}

// The result was fixed on contact, so a change of health while the player is being placed does not
// alter it.
void WinStepTrigger::StartTest(PlayerEntity* player, bool passed) {
    TestingAnim* station = testingAnim.get();
    if (!station) return passed ? RecordPass() : Fail(player);
    if (MBattleController* controller = player->mBattleController())
        controller->runRecord().tests.push_back({station->gameObject()->name(), passed});
    vr::Handle<WinStepTrigger> self(this);
    vr::Handle<PlayerEntity> who(player);
    // The door callback needs only the step, while the end callback also needs the player, so the
    // door can still open if the player is gone by then.
    station->OnTriggerPlayer(
        player, passed,
        [self, passed] {
            if (WinStepTrigger* step = self.get()) step->OnDoorStep(passed);
        },
        [self, who, passed] {
            WinStepTrigger* step = self.get();
            if (step && who) step->OnEndStep(who.get(), passed);
        });
}

void WinStepTrigger::OnDoorStep(bool passed) {
    if (!passed) return;
    GameDebug::Log(gameObject()->name() + " 开门");
    if (EndDoor* door = endDoor.get()) door->Open();
}

void WinStepTrigger::OnEndStep(PlayerEntity* player, bool passed) {
    if (!passed) return Fail(player);
    RecordPass();
    player->ContinueMove();
    GameDebug::Log("继续走下一个门");
}

// The player gets this step's multiplier and the step itself; stepReached is left alone, as it
// counts passes only.
void WinStepTrigger::Fail(PlayerEntity* player) {
    player->OnWinStep(multi, this);
    ShowHitFX();
}

void WinStepTrigger::RecordPass() const {
    MBattleController* controller = gameObject()->getComponentInParent<MBattleController>();
    if (!controller) return;
    int& reached = controller->runRecord().stepReached;
    // Keeps the highest step passed: after 3, passing a step with multi 2 leaves 3.
    reached = std::max(reached, multi);
}

void WinStepTrigger::ShowHitFX() {
    if (vr::SceneObject* fx = hitFX.get()) fx->setActive(true);
}
