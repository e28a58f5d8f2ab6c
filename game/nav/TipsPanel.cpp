/*
 * Puts text into the bubble and has its vertical layout groups measure it a frame later. The wait
 * is a routine, so it is started only on an object active in the hierarchy.
 */
#include "game/nav/TipsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(TipsPanel);

void TipsPanel::Describe(vr::TypeBuilder<TipsPanel>& t) {
    t.field("contentText", &TipsPanel::contentText).field("bg", &TipsPanel::bg);
}

void TipsPanel::Init(const std::string& content) {
    if (contentText) contentText->setText(content);
    if (gameObject()->activeInHierarchy()) startRoutine(Relayout());
}

void TipsPanel::Init(const std::string& content, vr::Vector2 anchoredPos) {
    Init(content);
    if (auto* rt = gameObject()->getComponent<vr::RectTransform>()) rt->setAnchoredPosition(anchoredPos);
}

std::string TipsPanel::Content() const { return contentText ? contentText->text() : std::string(); }

vr::Routine TipsPanel::Relayout() {
    // The bubble measures the new text once it has been laid out.
    co_await vr::nextFrame();
    for (auto* group : gameObject()->getComponentsInChildren<vr::VerticalLayoutGroup>(true)) {
        // Switching a group off and on makes it lay out its children again. It ends up enabled
        // even if it was disabled before.
        group->setEnabled(false);
        group->setEnabled(true);
    }
}
