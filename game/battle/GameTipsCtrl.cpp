/*
 * Shows localized tips by a running index that is wrapped only when a tip is looked up. At start
 * the stored index is read, its tip shown and the following index stored, so the next panel moves
 * on. OnNextTips advances the member alone and leaves the stored index as it is.
 */
#include "game/battle/GameTipsCtrl.h"

#include <climits>

#include "engine/platform/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(GameTipsCtrl);

namespace {
// Keys count from 1 with two digits: index 0 gives game_tips_01, index 9 gives game_tips_10.
std::string TipsKey(int index) { return StringFormat::Format("game_tips_{0:D2}", index + 1); }

// The tips run game_tips_01, _02, ... up to the first missing key.
int TipsCount() {
    const Localization& texts = Localization::instance();
    int count = 0;
    while (count < INT_MAX - 1 && texts.HasKey(TipsKey(count))) ++count;
    return count;
}
} // namespace

void GameTipsCtrl::Describe(vr::TypeBuilder<GameTipsCtrl>& t) {
    t.field("tipsText", &GameTipsCtrl::tipsText).method("OnNextTips", &GameTipsCtrl::OnNextTips);
}

int GameTipsCtrl::s_CurIndex() { return std::max(0, vr::PrefStore::instance().getInt(TipsIndexKey, 0)); }

void GameTipsCtrl::s_CurIndex(int value) { vr::PrefStore::instance().setInt(TipsIndexKey, std::max(0, value)); }

std::string GameTipsCtrl::GetTips(int index) {
    const int count = TipsCount();
    if (count == 0) return {};
    // Adding count lifts a negative remainder into range: with 5 tips, -1 gives 4 and 7 gives 2.
    // The check above keeps the modulo from dividing by zero.
    const int wrapped = ((index % count) + count) % count;
    return Localization::instance().GetValue(TipsKey(wrapped));
}

void GameTipsCtrl::start() {
    m_CurIndex = s_CurIndex();
    Show();
    // The stored index keeps growing; GetTips counts round. At the top it starts again.
    s_CurIndex(m_CurIndex == INT_MAX ? 0 : m_CurIndex + 1);
}

void GameTipsCtrl::SetTips(int index) {
    s_CurIndex(index);
    Show();
}

void GameTipsCtrl::OnNextTips() {
    GameDebug::Log("OnClick OnNextTips");
    m_CurIndex = m_CurIndex == INT_MAX ? 0 : m_CurIndex + 1;
    Show();
}

void GameTipsCtrl::Show() {
    if (vr::Text* text = tipsText.get()) text->setText(GetTips(m_CurIndex));
}
