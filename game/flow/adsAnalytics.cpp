/*
 * Sorts the count of watched rewarded videos into a coarse bucket and reports it as a screen name,
 * holding back repeats that come too soon.
 */
#include "game/flow/adsAnalytics.h"

#include <chrono>
#include <cstdio>

#include "game/flow/serviceSeam.h"

long long adsAnalytics::bucketOf(long long views) {
    if (views < 5) return views < 0 ? 0 : views;
    static const long long bounds[][2] = {{10, 5},       {20, 10},       {30, 20},   {40, 30},
                                          {50, 40},      {100, 50},      {500, 100}, {1000, 500},
                                          {10000, 1000}, {100000, 10000}};
    // The first bound above the count wins, so the rows must stay ascending: 37 passes 10, 20 and
    // 30 and gives 30.
    for (const auto& b : bounds)
        if (views < b[0]) return b[1];
    return 99999;
}

void adsAnalytics::report(long long rewardViews) {
    const long long bucket = bucketOf(rewardViews);
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A held-back call leaves the stored time alone, so frequent calls cannot postpone the next
    // send.
    if (bucket == lastBucket_ && lastTime_ >= 0.0 && now - lastTime_ < 180.0) return;
    lastBucket_ = bucket;
    lastTime_ = now;
    char name[32];
    std::snprintf(name, sizeof name, "DS:ADS_SHOW_%05lld", bucket);
    serviceSeam::setScreenForAnalytics(name, "Zandoriks");
}
