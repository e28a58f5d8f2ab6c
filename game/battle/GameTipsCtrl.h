#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Text;
}

// Shows one game tip, the next one each time a tips panel appears; the place in the list is
// kept across runs.
class GameTipsCtrl : public vr::Component {
    VR_COMPONENT(GameTipsCtrl, vr::Component)
public:
    static constexpr const char* TipsIndexKey = "TipsIndex";

    GameTipsCtrl() = default;
    GameTipsCtrl(const GameTipsCtrl& other) : vr::Component(other), tipsText(other.tipsText) {}
    static void Describe(vr::TypeBuilder<GameTipsCtrl>& t);

    vr::Handle<vr::Text> tipsText;

    // The stored index; a negative or unreadable value reads as 0.
    static int s_CurIndex();
    static void s_CurIndex(int value);

    // The tip of an index, counting round the tips the language has ("game_tips_01" first);
    // empty when it has none.
    static std::string GetTips(int index);
    // Stores the index and shows the current tip again.
    void SetTips(int index);
    void OnNextTips();
    int curIndex() const { return m_CurIndex; }

protected:
    void start() override;

private:
    void Show();

    int32_t m_CurIndex = 0;
};
