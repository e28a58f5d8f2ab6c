/*
 * Shows one day of the bonus row and passes its presses on. Init stores the day and the callbacks,
 * writes the title and hands the status to Refresh, which can later be called alone to restyle the
 * tile. The tile decides nothing about payment; each press goes to the callback with the tile
 * itself as argument.
 */
#include "game/meta/LoginBonusItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(LoginBonusItem);

// Copies the described fields only. The day and the callbacks keep their defaults, so a fresh copy
// answers no press until Init gives it its own.
LoginBonusItem::LoginBonusItem(const LoginBonusItem& other)
    : vr::Component(other), canGetGo(other.canGetGo), obtainedGo(other.obtainedGo), lockGo(other.lockGo), bg(other.bg),
      canGetBg(other.canGetBg), obtainedBg(other.obtainedBg), lockedBg(other.lockedBg), title(other.title) {}

void LoginBonusItem::Describe(vr::TypeBuilder<LoginBonusItem>& t) {
    t.field("canGetGo", &LoginBonusItem::canGetGo)
        .field("obtainedGo", &LoginBonusItem::obtainedGo)
        .field("lockGo", &LoginBonusItem::lockGo)
        .field("bg", &LoginBonusItem::bg)
        .field("canGetBg", &LoginBonusItem::canGetBg)
        .field("obtainedBg", &LoginBonusItem::obtainedBg)
        .field("lockedBg", &LoginBonusItem::lockedBg)
        .field("title", &LoginBonusItem::title)
        .method("OnClickGet", &LoginBonusItem::OnClickGet)
        .method("OnClickInfo", &LoginBonusItem::OnClickInfo);
}

void LoginBonusItem::Init(const LoginBonusItemData& data, Callback onClickGet, Callback onClickInfo) {
    m_OnClickGet = std::move(onClickGet);
    m_OnClickInfo = std::move(onClickInfo);
    m_Day = data.day;
    if (vr::Text* text = title.get())
        text->setText(StringFormat::Format(Localization::instance().GetValue("login_day"), data.day));
    Refresh(data.status);
}

// Each marker is switched on or off by its own comparison, so at most one shows and the previous
// one is hidden in the same call. A status outside the three hides all markers and leaves the
// plate's colour unchanged.
void LoginBonusItem::Refresh(int status) {
    if (vr::SceneObject* go = canGetGo.get()) go->setActive(status == LoginBonusItemData::Status_CanGet);
    if (vr::SceneObject* go = obtainedGo.get()) go->setActive(status == LoginBonusItemData::Status_Obtained);
    if (vr::SceneObject* go = lockGo.get()) go->setActive(status == LoginBonusItemData::Status_Lock);
    vr::Image* plate = bg.get();
    if (!plate) return;
    if (status == LoginBonusItemData::Status_Lock)
        plate->setColor(lockedBg);
    else if (status == LoginBonusItemData::Status_CanGet)
        plate->setColor(canGetBg);
    else if (status == LoginBonusItemData::Status_Obtained)
        plate->setColor(obtainedBg);
}

void LoginBonusItem::OnClickGet() {
    // An empty std::function throws when called, so a press before Init must stop here.
    if (m_OnClickGet) m_OnClickGet(this);
}

void LoginBonusItem::OnClickInfo() {
    if (m_OnClickInfo) m_OnClickInfo(this);
}
