# Deployment settings of the build: the one place where the ids and addresses that differ
# between a test build and a store build are chosen. Override any of them on the cmake
# command line (-DZANDORIKS_LEADERBOARD_ID=...); the values reach the code through the
# generated header _common/BuildSettings.h.

set(ZANDORIKS_APP_KEY "wrmqTK" CACHE STRING
    "Application part of the save codec's key (the device part is made per installation)")
set(ZANDORIKS_PACKAGE_ID "com.kestrovanlind.zandoriks" CACHE STRING
    "Store package id of the game")
set(ZANDORIKS_LEADERBOARD_ID "zandoriks_best_score" CACHE STRING
    "Play Games leaderboard that receives the best score")
# Google's published sample ids: they serve test ads only, which is what a build without a
# store account must use.
set(ZANDORIKS_ADMOB_APP_ID "ca-app-pub-3940256099942544~3347511713" CACHE STRING
    "AdMob application id")
set(ZANDORIKS_ADMOB_REWARDED_UNIT_ID "ca-app-pub-3940256099942544/5224354917" CACHE STRING
    "AdMob rewarded-video ad unit id")
set(ZANDORIKS_COMMON_SERVER_URL "http://127.0.0.1:8080/api/pemtik" CACHE STRING
    "Base address of the maker's common server API")
set(ZANDORIKS_SHARE_LINK
    "https://play.google.com/store/apps/details?id=com.kestrovanlind.zandoriks" CACHE STRING
    "Link appended to shared screenshots (the game's store page)")
set(ZANDORIKS_ID_STORAGE_KEY "qriwl.nhfu.wrw" CACHE STRING
    "Text whose encryption names the settings entry that keeps the installation id")
set(ZANDORIKS_SERVICES_URL "http://127.0.0.1:8080" CACHE STRING
    "Services server (remote config, database, leaderboard) when the host names none")
set(ZANDORIKS_STORE_DETAILS_URL "" CACHE STRING
    "Store details page of an app, %s the package id; empty: the services server's page")
option(ZANDORIKS_GAMES_VERBOSE_LOG "Verbose logging of the Play Games service" OFF)
if(ZANDORIKS_GAMES_VERBOSE_LOG)
  set(ZANDORIKS_GAMES_VERBOSE_LOG_VALUE true)
else()
  set(ZANDORIKS_GAMES_VERBOSE_LOG_VALUE false)
endif()
set(ZANDORIKS_FIREBASE_PROJECT "zandoriks" CACHE STRING "Firebase project id")

# Generated into the build tree; zandoriks_common adds the folder to its include path.
set(ZANDORIKS_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${PROJECT_SOURCE_DIR}/_common/BuildSettings.h.in"
               "${ZANDORIKS_GENERATED_DIR}/_common/BuildSettings.h" @ONLY)
