/*
 * Ties a pad's move, stop and attack callbacks to a level controller, which each callback looks up
 * through its handle when it fires, doing nothing once the controller is gone.
 */
#include "app/demo/DemoLevelListener.h"

#include "game/runner/JoyPad.h"
#include "game/runner/JoyPadDesktopInput.h"
#include "game/runner/MBattleController.h"

void DemoLevelListener::WirePad(JoyPad* pad, vr::Handle<MBattleController> c) {
    if (!pad) return;
    pad->onMove = [c](vr::Vector2 v) {
        MBattleController* controller = c.get();
        if (!controller) return;
        // The start has to come before the move is passed on.
        if (!controller->GameStarted()) controller->GameStart();
        controller->OptPlayerMove(v);
    };
    pad->onStop = [c](vr::Vector2) {
        if (MBattleController* controller = c.get()) controller->OptPlayerStopMove();
    };
    if (auto* desktop = pad->gameObject()->getComponent<JoyPadDesktopInput>())
        desktop->onAttack = [c] {
            if (MBattleController* controller = c.get()) controller->OptPlayerAttack();
        };
}
