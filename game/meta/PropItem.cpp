/*
 * Fills one prop item with its picture, texts, count and plate colour, and shows either its use
 * button or its buy button. Init stores the id and the two callbacks and passes the count to
 * SetNum, which can be called again alone when the count changes. A click passes the item itself
 * to its stored callback, so the receiver can read propId from it.
 */
#include "game/meta/PropItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/res/ResourceManager.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(PropItem);

// Copies the wired references and plate colours only; the id stays 0 and both callbacks stay
// empty, so the copy needs its own Init.
PropItem::PropItem(const PropItem& other)
    : vr::Component(other), icon(other.icon), title(other.title), descText(other.descText), numText(other.numText),
      buyBtn(other.buyBtn), useBtn(other.useBtn), bg(other.bg), effectBGSprites(other.effectBGSprites) {}

void PropItem::Describe(vr::TypeBuilder<PropItem>& t) {
    t.field("icon", &PropItem::icon)
        .field("title", &PropItem::title)
        .field("descText", &PropItem::descText)
        .field("numText", &PropItem::numText)
        .field("buyBtn", &PropItem::buyBtn)
        .field("useBtn", &PropItem::useBtn)
        .field("bg", &PropItem::bg)
        .field("effectBGSprites", &PropItem::effectBGSprites)
        .method("OnClickUse", &PropItem::OnClickUse)
        .method("OnClickBuy", &PropItem::OnClickBuy);
}

void PropItem::Init(int propId, const std::string& name, const std::string& desc, int num, int effect,
                    Callback onClickUse, Callback onClickBuy) {
    m_PropId = propId;
    m_OnClickUse = std::move(onClickUse);
    m_OnClickBuy = std::move(onClickBuy);
    if (vr::Image* badge = icon.get())
        badge->setSprite(
            ResourceManager::LoadSprite(ResourceManager::propIconsPath, StringFormat::Format(propIconName, propId)));
    if (vr::Text* text = title.get()) text->setText(name);
    if (vr::Text* text = descText.get()) text->setText(desc);
    SetNum(num);
    // Effects count from 1: with three colours, effect 3 takes index 2, while 0 or 4 leaves the
    // plate as it was.
    if (vr::Image* plate = bg.get(); plate && effect >= 1 && size_t(effect) <= effectBGSprites.size())
        plate->setColor(effectBGSprites[size_t(effect - 1)]);
}

void PropItem::SetNum(int num) {
    if (vr::Text* text = numText.get()) text->setText(std::to_string(num));
    if (vr::Button* buy = buyBtn.get()) buy->gameObject()->setActive(num <= 0);
    if (vr::Button* use = useBtn.get()) use->gameObject()->setActive(num > 0);
}

void PropItem::OnClickUse() {
    if (m_OnClickUse) m_OnClickUse(this);
}

void PropItem::OnClickBuy() {
    if (m_OnClickBuy) m_OnClickBuy(this);
}

// Dropping the callbacks also releases whatever they captured.
void PropItem::onDestroy() {
    m_OnClickBuy = nullptr;
    m_OnClickUse = nullptr;
    vr::Component::onDestroy();
}
