/*
 * Defines a plain record and the table that ties its members to their names in the document. Each
 * member appears twice: once as a field with a default, and once in Describe, where the string is
 * the document's key and the member pointer says which field belongs to it. A newly built record
 * holds zeros, empty texts and lists, and false flags.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

// The server-side version document, as JSON.
struct GameVersion {
    int app_version = 0;
    std::string app_update_google_url;
    std::string app_update_udp_url;
    std::string app_update_android_url;
    std::string app_update_ios_url;
    std::vector<std::vector<std::string>> game_server_ips;
    int port = 0;
    int battle_port = 0;
    int connect_ping_port = 0;
    std::string announce;
    int maintain_end_time = 0;
    bool test = false;
    bool in_white_list = false;

    // A new member needs an entry here too, or the builder never learns of it. The strings are the
    // outside format, so renaming a member must leave its string unchanged.
    static void Describe(vr::RecordBuilder<GameVersion>& r) {
        r.field("app_version", &GameVersion::app_version)
            .field("app_update_google_url", &GameVersion::app_update_google_url)
            .field("app_update_udp_url", &GameVersion::app_update_udp_url)
            .field("app_update_android_url", &GameVersion::app_update_android_url)
            .field("app_update_ios_url", &GameVersion::app_update_ios_url)
            .field("game_server_ips", &GameVersion::game_server_ips)
            .field("port", &GameVersion::port)
            .field("battle_port", &GameVersion::battle_port)
            .field("connect_ping_port", &GameVersion::connect_ping_port)
            .field("announce", &GameVersion::announce)
            .field("maintain_end_time", &GameVersion::maintain_end_time)
            .field("test", &GameVersion::test)
            .field("in_white_list", &GameVersion::in_white_list);
    }
};
