#pragma once

// Resource paths of the panel templates the displays load. No rule leads from a display's type
// to its path: each display names its own.
struct ViewPath {
    static constexpr const char* ResultPanel = "Scene/Result/UI/ResultPanel/ResultPanel";
    static constexpr const char* BattlePanel = "Scene/Battle/UI/BattleUI/BattleUI";
    static constexpr const char* MapListPanel = "Scene/Battle/UI/MapListPanel";
    static constexpr const char* SettingPanel = "Scene/Home/UI/SettingPanel/SettingPanel";
    static constexpr const char* NoticePanel = "Scene/Common/UI/NoticePanel";
    static constexpr const char* LaunchPanel = "Scene/Launch/LaunchPanel";
    static constexpr const char* uiLoading = "Scene/Common/UI/UILoading";
};
