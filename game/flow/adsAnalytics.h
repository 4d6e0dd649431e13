#pragma once

// The analytics screen event that reports how many rewarded videos the player has watched, by
// bucket; the same bucket is sent again only after three minutes.
class adsAnalytics {
public:
    // Sends "DS:ADS_SHOW_nnnnn" for this many views unless the same bucket went out lately.
    void report(long long rewardViews);
    // The bucket of a number of views: the number itself below 5, then 5, 10, 20, ... 10000.
    [[nodiscard]] static long long bucketOf(long long views);

private:
    long long lastBucket_ = -1;  // the bucket sent last
    double lastTime_ = -1.0;     // when it was sent, in wall-clock seconds (-1: never)
};
