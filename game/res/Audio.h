#pragma once
#include <array>

// Sound names: plain file names below the UI and battle sound folders.
class Audio {
public:
    // UI folder
    static constexpr const char* btn_common = "sound_click_ui";
    static constexpr const char* scene_load = "sound_scene_load";
    static constexpr const char* floatTips = "sfx_button_030";
    static constexpr const char* addNum = "sound_yes_f";
    static constexpr const char* num_add = "sound_grow_ui";
    static constexpr const char* sound_count_down = "sound_count_down";
    static constexpr const char* sound_go = "sound_go";
    static constexpr const char* ui_scale = "ui_scale";
    static constexpr const char* ui_slide = "ui_slide";
    static constexpr const char* ui_scale_disappear = "ui_scale_disappear";
    // battle folder
    static constexpr const char* sound_win = "sound_win";
    static constexpr const char* sound_lose = "sound_lose";
    static constexpr const char* sound_heal = "sound_heal";
    static constexpr const char* sound_down = "sound_down";
    static constexpr const char* sound_pick_item = "sound_pick_item";
    static constexpr const char* sound_hit = "sound_hit";
    static constexpr const char* sound_fever = "sound_fever";
    static constexpr const char* sound_attack = "sound_attack";
    static constexpr const char* sound_hit_ground = "sound_hit_ground";
    static constexpr const char* sound_jump = "sound_jump";
    static constexpr const char* sound_spring = "sound_spring";
    static constexpr const char* sound_opendoor = "sound_opendoor";
    static constexpr const char* sound_treadmill = "sound_treadmill";
    static constexpr const char* sound_bubbles = "sound_bubbles";
    static constexpr const char* cough = "sound_cough";
    static constexpr const char* cough2 = "sound_cough2";
    static constexpr const char* sound_add_skill = "sound_add_skill";
    static constexpr const char* me_win = "sound_win";
    static constexpr const char* me_lose = "sound_lose";
    // Named but never played by this game.
    static constexpr const char* btn_big = "sound_button_click_ui";
    static constexpr const char* get_reward = "sound_get_ui";
    static constexpr const char* dialog_bubble = "sound_bubble";
    static constexpr const char* game_start = "game_Start";
    static constexpr const char* humanChildHunt = "";
    static constexpr const char* attack = "";
    static constexpr const char* coin_disappear = "";

    // Every sound the game plays, by folder (the demo and the asset checks walk these).
    static constexpr std::array<const char*, 10> uiSounds = {
        btn_common, scene_load, floatTips, addNum, num_add, sound_count_down, sound_go, ui_scale, ui_slide,
        ui_scale_disappear};
    static constexpr std::array<const char*, 17> battleSounds = {
        sound_win,  sound_lose,       sound_heal, sound_down,   sound_pick_item, sound_hit,
        sound_fever, sound_attack,    sound_hit_ground, sound_jump, sound_spring, sound_opendoor,
        sound_treadmill, sound_bubbles, cough, cough2, sound_add_skill};
};
