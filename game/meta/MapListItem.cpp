/*
 * Draws one level entry and reports presses on it. Init stores the data and callback and sets the
 * visuals from them; OnClick then passes the item itself to the callback, which can read the level
 * from it.
 */
#include "game/meta/MapListItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MapListItem);

// Only the scene references are copied. The data and callback stay empty, so a copy ignores
// presses until Init.
MapListItem::MapListItem(const MapListItem& other)
    : vr::Component(other), lvText(other.lvText), nameText(other.nameText), activeGo(other.activeGo),
      disactiveGo(other.disactiveGo), curGo(other.curGo), stars(other.stars) {}

void MapListItem::Describe(vr::TypeBuilder<MapListItem>& t) {
    t.field("lvText", &MapListItem::lvText)
        .field("nameText", &MapListItem::nameText)
        .field("activeGo", &MapListItem::activeGo)
        .field("disactiveGo", &MapListItem::disactiveGo)
        .field("curGo", &MapListItem::curGo)
        .field("stars", &MapListItem::stars)
        .method("OnClick", &MapListItem::OnClick);
}

void MapListItem::Init(const MapListItemData& itemData, SelectCallback onSelect) {
    m_Data = itemData;
    m_OnClick = std::move(onSelect);
    if (vr::Text* text = lvText.get()) text->setText(itemData.active ? std::to_string(itemData.level) : lockedText);
    if (vr::SceneObject* go = activeGo.get()) go->setActive(itemData.active);
    if (vr::SceneObject* go = disactiveGo.get()) go->setActive(!itemData.active);
    // Locked items are inert.
    if (auto* button = gameObject()->getComponent<vr::Button>()) button->setInteractable(itemData.active);
    if (!stars.empty()) {
        GameDebug::LogShowy(StringFormat::Format("star:{0}", itemData.star));
        for (size_t i = 0; i < stars.size(); ++i)
            if (vr::SceneObject* star = stars[i].get()) star->setActive(int(i) < itemData.star);
    }
    // Starts unmarked; the panel's MarkLevel picks the current level afterwards.
    SetCurrent(false);
}

void MapListItem::SetCurrent(bool current) {
    if (vr::SceneObject* go = curGo.get()) go->setActive(current);
}

void MapListItem::OnClick() {
    if (m_Data.active && m_OnClick) m_OnClick(this);
}

// Returns the item to its parent's origin each time it is enabled.
void MapListItem::onEnable() { transform().setLocalPosition({0.f, 0.f, 0.f}); }
