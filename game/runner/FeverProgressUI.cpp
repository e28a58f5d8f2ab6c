/*
 * Each frame this reads the fever state of the controller's own player, swaps the normal and fever
 * objects and moves the slider part of the way to the progress. Init supplies the controller;
 * until then update does nothing.
 */
#include "game/runner/FeverProgressUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(FeverProgressUI);

void FeverProgressUI::Describe(vr::TypeBuilder<FeverProgressUI>& t) {
    t.field("progress", &FeverProgressUI::progress)
        .field("normalGo", &FeverProgressUI::normalGo)
        .field("feverGo", &FeverProgressUI::feverGo);
}

void FeverProgressUI::Init(BattleController* controller) {
    // A controller of another type gives null here, and the bar then stays at 0.
    m_MBattleController = dynamic_cast<MBattleController*>(controller);
    if (!progress) progress = gameObject()->getComponent<vr::Slider>();
    if (vr::Slider* bar = progress.get()) bar->setValueWithoutNotify(0);
}

void FeverProgressUI::start() {
    // Covers a bar that starts before Init was called.
    if (!progress) progress = gameObject()->getComponent<vr::Slider>();
}

void FeverProgressUI::Show(vr::SceneObject* obj, bool on) {
    // Objects already in the wanted state are left alone, as this runs every frame.
    if (obj && obj->activeSelf() != on) obj->setActive(on);
}

void FeverProgressUI::update() {
    const MBattleController* controller = m_MBattleController.get();
    const PlayerEntity* player = controller ? controller->me() : nullptr;
    if (!player) return;
    Show(normalGo.get(), !player->fever());
    Show(feverGo.get(), player->fever());
    vr::Slider* bar = progress.get();
    if (!bar) return;
    const float now = bar->value();
    // Covers a tenth of the remaining gap per frame: from 0 towards 1 it goes 0.1, 0.19, 0.271.
    const float next = now + (player->feverProgress() - now) * followFactor;
    // An unchanged value rebuilds nothing on the canvas.
    if (next != now) bar->setValueWithoutNotify(next);
    // An empty bar shows no fill: a rounded fill cannot be narrower than its two ends.
    if (vr::RectTransform* fill = bar->fillRect()) Show(fill->gameObject(), next >= emptyBelow);
}
