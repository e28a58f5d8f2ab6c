/*
 * Shows a shortened form of a player's name while keeping the full one in userNameData, and has
 * the row laid out again after a new name or an enable.
 */
#include "game/nav/UserNameView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/util/EngineFunctions.h"

VR_REGISTER_COMPONENT(UserNameView);

void UserNameView::Init(const std::string& userName) {
    userNameData.userName = userName;
    if (nickText) nickText->setText(EngineFunctions::GetShowedName(userName, true));
    if (gameObject()->activeInHierarchy()) startRoutine(Relayout());
}

void UserNameView::onEnable() {
    if (gameObject()->activeInHierarchy()) startRoutine(Relayout());
}

vr::Routine UserNameView::Relayout() {
    auto* row = gameObject()->getComponent<vr::HorizontalLayoutGroup>();
    if (!row) co_return;
    // The row may be destroyed during the frame's wait, so it is reached through a handle
    // afterwards.
    vr::Handle<vr::HorizontalLayoutGroup> group(row);
    row->setEnabled(false);
    co_await vr::nextFrame();
    if (group) group->setEnabled(true);
}
