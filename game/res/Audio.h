/*
 * Maps identifiers to sound file names at compile time, so a misspelt identifier fails to build.
 * The strings carry no folder: the caller picks it by the loader, PlayUISound for the first group
 * and PlayBattleSound for the second. The two arrays at the end gather the names by folder for
 * code that has to walk them.
 */
#pragma once
#include <array>

// Sound names: plain file names below the UI and battle sound folders.
class Audio {
public:
    // UI folder
    static constexpr const char* btn_common = "sound_click_ui";
    static constexpr const char* scene_load = "sound_scene_load";
    // Identifier and file name can differ completely, so search for both when a sound is replaced.
    static constexpr const char* floatTips = "sfx_button_030";
    // Not the same sound as num_add below, despite the similar identifier; num_add is the default
    // loop of LoopAudioPlayer.
    static constexpr const char* addNum = "sound_yes_f";
    static constexpr const char* num_add = "sound_grow_ui";
    // The "sound_" prefix does not tell the folder: this one is a UI sound, while sound_win below
    // is a battle sound.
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
    // The literal is repeated, not taken from sound_win, so a renamed file has to be changed in
    // both places. The same holds for me_lose. Both stay out of battleSounds, which would
    // otherwise hold the two files twice.
    static constexpr const char* me_win = "sound_win";
    static constexpr const char* me_lose = "sound_lose";
    // Named but never played by this game; each still has its sound (the demo plays it).
    // UI folder
    static constexpr const char* btn_big = "sound_button_click_ui";
    static constexpr const char* ui_pan = "ui_pan";
    static constexpr const char* ui_appear = "ui_appear";
    static constexpr const char* get_reward = "sound_get_ui";
    // One letter away from the battle sound "sound_bubbles", but a different file in a different
    // folder.
    static constexpr const char* dialog_bubble = "sound_bubble";
    static constexpr const char* ui_item_appear = "ui_item_appear";
    static constexpr const char* ui_icon_scale = "ui_icon_scale";
    // The capital S belongs to the file name and matters on a case-sensitive file system.
    static constexpr const char* game_start = "game_Start";
    static constexpr const char* achieved = "achieved";
    // battle folder
    static constexpr const char* damage = "damage";
    static constexpr const char* guard = "guard";
    static constexpr const char* item_appear = "item_appear";
    static constexpr const char* item_get = "item_get";
    static constexpr const char* sound_fury = "sound_fury";
    static constexpr const char* sound_giant = "sound_giant";
    static constexpr const char* sound_speed_up = "sound_speed_up";
    static constexpr const char* sound_skill_catch = "sound_skill_catch";
    static constexpr const char* sound_skill_charge = "sound_skill_charge";
    static constexpr const char* sound_fail = "sound_fail";
    // Named with no sound.
    static constexpr const char* humanChildHunt = "";
    static constexpr const char* attack = "";
    static constexpr const char* coin_disappear = "";

    // Every named sound, by folder (the demo and the asset checks walk these); `me_win` and
    // `me_lose` are `sound_win` and `sound_lose`.
    static constexpr std::array<const char*, 19> uiSounds = {
        btn_common, scene_load, floatTips, addNum, num_add, sound_count_down, sound_go, ui_scale, ui_slide,
        ui_scale_disappear, btn_big, ui_pan, ui_appear, get_reward, dialog_bubble, ui_item_appear, ui_icon_scale,
        game_start, achieved};
    // 17 played names and 10 unplayed ones make 27. A further name without a larger size fails to
    // compile, while a size that is too large leaves null pointers at the end for the code that
    // walks the list. The same goes for the 19 of uiSounds.
    static constexpr std::array<const char*, 27> battleSounds = {
        sound_win, sound_lose, sound_heal, sound_down, sound_pick_item, sound_hit, sound_fever, sound_attack,
        sound_hit_ground, sound_jump, sound_spring, sound_opendoor, sound_treadmill, sound_bubbles, cough, cough2,
        sound_add_skill, damage, guard, item_appear, item_get, sound_fury, sound_giant, sound_speed_up,
        sound_skill_catch, sound_skill_charge, sound_fail};
};
