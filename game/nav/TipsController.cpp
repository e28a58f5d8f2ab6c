/*
 * Keeps one info bubble at a time and decides which tap closes it. Showing a text records it with
 * the time; a pointer press seen in update starts a routine that waits a moment, then hides the
 * bubble unless the last showing is too recent or its text is still the one to keep. That text is
 * cleared when the panel's Show calls back.
 */
#include "game/nav/TipsController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/nav/TipsPanel.h"
#include "game/res/ResourceManager.h"

VR_REGISTER_COMPONENT(TipsController);

TipsPanel* TipsController::Bubble() const { return m_TipsPanel.get(); }

void TipsController::ShowTipsInfo(const std::string& content, vr::Transform* parent, vr::Vector2 anchoredPos) {
    toAvoidDestroy = content;
    // A bubble that already has this text is kept as it stands, parent and position included.
    if (TipsPanel* open = m_TipsPanel.get(); open && open->Content() != content) {
        open->gameObject()->destroy();
        m_TipsPanel.reset();
    }
    if (!m_TipsPanel) {
        auto prefab = ResourceManager::LoadPrefab<TipsPanel>(tipsInfoPath);
        vr::SceneObject* bubble = prefab ? prefab->instantiate(parent) : nullptr;
        TipsPanel* panel = bubble ? bubble->getComponent<TipsPanel>() : nullptr;
        if (!panel) {
            vr::Log::error("TipsController: no bubble template at " + std::string(tipsInfoPath));
            if (bubble) bubble->destroy();
        } else {
            m_TipsPanel = panel;
            panel->Init(content);
            if (auto* rt = bubble->getComponent<vr::RectTransform>()) rt->setAnchoredPosition3D({anchoredPos, 0});
            vr::Handle<TipsController> self(this);
            panel->Show([self] {
                if (self) self->toAvoidDestroy.clear();
            });
        }
    }
    lastClickShowTime = vr::Time::time();
    m_InShowing = true;
}

void TipsController::update() {
    vr::EventSystem* events = vr::EventSystem::current();
    if (events && events->pointerWentDown()) startRoutine(CloseAfterTap());
}

vr::Routine TipsController::CloseAfterTap() {
    co_await vr::seconds(tapDelay);
    // Opened at 10.0, a bubble survives a check at 10.1, since 0.1 is below 0.3; a check at 10.6
    // goes on.
    if (vr::Time::time() - lastClickShowTime < openingTapGrace) co_return; // the tap that opened it
    if (TipsPanel* open = m_TipsPanel.get(); open && (toAvoidDestroy.empty() || toAvoidDestroy != open->Content())) {
        vr::Handle<TipsPanel> bubble(open);
        open->Hide([bubble] {
            if (bubble) bubble->gameObject()->destroy();
        });
        // Dropped at once, so a new text gets a fresh bubble while this one is still hiding.
        m_TipsPanel.reset();
    }
    m_InShowing = false;
    toAvoidDestroy.clear();
}
