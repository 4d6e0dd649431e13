#pragma once

#include <string>

#include "_common/network/TNOTICETYPE.h"
#include "_common/network/_noticeReward.h"
#include "_common/pemtikSecureType.h"

// One time-limited offer. A start time below kStartedFrom means "not started" and then holds
// the period in days; the countdown begins the first time the notice is shown.
class _noticeItem {
public:
    static constexpr unsigned long long kStartedFrom = 365000;
    static constexpr double kNotStartedRemain = 999999;

    _noticeItem() = default;
    // The flag is not kept. A start time of 0 becomes the period in days.
    _noticeItem(TNOTICETYPE type, bool flag, std::string message, _noticeReward& reward,
                unsigned long long startTime, int days);

    // Seconds left; kNotStartedRemain before the start, 0 or less once expired.
    [[nodiscard]] double getRemainSec() const;
    [[nodiscard]] double getRemainSec(double now) const;
    [[nodiscard]] bool isStarted() const { return startTime >= kStartedFrom; }

    TNOTICETYPE type = NOTICE_APP_INSTALL;
    std::string message;
    std::string imageUrl;
    std::string appId;
    _noticeReward reward;
    pemtikSecureType<unsigned long long> startTime = 0;
    pemtikSecureType<int> days = 3;
};
