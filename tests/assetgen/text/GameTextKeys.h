#pragma once

// The keys the game looks up, gathered from every screen and service that shows text.

#include <cstdio>
#include <string>
#include <vector>

namespace assetgen_test {

// Every key the game passes to the localization manager.
inline const std::vector<std::string> kFixedKeys = {
    // Start-up, game flow, main scene.
    "alarm_msg_update_min_ver",
    "alarm_msg_update_cur_ver",
    "alarm_msg_exit_game",
    "msg_review_request",
    "Zandoriks",
    "Play Kestrovanlind game",
    "msg_can_not_image_share",
    // Alerts and their buttons.
    "BTN_TEXT_OK",
    "BTN_TEXT_YES",
    "BTN_TEXT_NO",
    "BTN_TEXT_LATER",
    // Game over.
    "BTN_RETRY",
    "One_more_chance",
    "Tap_to_continue",
    "MSG_NEED_NETWORK",
    // Title.
    "Tap_to_start",
    "TEXT_SWIPE",
    "MSG_GC_NEED_CONNECT",
    // Upgrades, skins, shop.
    "TITLE_UPGRADE",
    "MSG_UPGRADE_NOT_ENOUGH_JEWEL",
    "BTN_GET_JEWEL",
    "BTN_UPGRADE",
    "BTN_MAX",
    "TEXT_ON",
    "TEXT_OFF",
    "TITLE_SKIN",
    "MSG_SKIN_NOT_ENOUGH_JEWEL",
    "TITLE_SHOP",
    "MSG_ADS_JEWEL_01",
    "MSG_ADS_JEWEL_02",
    // Options and help.
    "TITLE_OPTION",
    "TEXT_MUSIC",
    "TEXT_SOUND",
    "TEXT_LANGUAGE",
    "TEXT_HOT_TO_PLAY",
    "Auto",
    "MSG_HELP_%03d",
    "MSG_HELP_ITEM_NAME_%02d",
    "MSG_HELP_ITEM_DESC_%02d",
    // Play Games, common server, promotion panels.
    "Select Slot to Save",
    "Select Slot to Load",
    "alert_msg_needs_network",
    "alert_msg_local_time_chenged",
    "alert_msg_nick_other_used",
    "coupon_already_used_numner",
    "coupon_cannot_user_nuber",
    "alert_msg_svr_err_Unknown",
    "+%d Jewels",
    "notice_msg_download_apps_reward",
    "MSG_APP_INSTALL_REWARD",
    "Download",
    "Expired",
    "msg_install_event_remain",
    "msg_install_event_remain_days",
};

// Formats the way the game does, with a format that comes from the tables.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
inline std::string formatted(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}
#pragma GCC diagnostic pop

// The fixed keys plus every key the formatted lookups can produce.
inline std::vector<std::string> allKeys() {
    std::vector<std::string> keys = kFixedKeys;
    for (int n = 1; n <= 5; ++n) keys.push_back(formatted("MSG_HELP_%03d", n));
    for (int n = 1; n <= 6; ++n) keys.push_back(formatted("MSG_HELP_ITEM_NAME_%02d", n));
    for (int n = 1; n <= 6; ++n) keys.push_back(formatted("MSG_HELP_ITEM_DESC_%02d", n));
    for (int n = 1; n <= 5; ++n) keys.push_back(formatted("MSG_ITEM_UPGRADE_%02d", n));
    for (int n = 1; n <= 5; ++n) keys.push_back(formatted("MSG_ITEM_UPGRADE_SUB_%02d", n));
    return keys;
}

}  // namespace assetgen_test
