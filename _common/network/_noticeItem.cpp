/*
 * Builds an offer and works out the seconds it has left, with a fixed answer while its countdown
 * has not begun.
 */
#include "_common/network/_noticeItem.h"

#include "_common/TimeUtil.h"

_noticeItem::_noticeItem(TNOTICETYPE noticeType, bool, std::string text, _noticeReward& pay,
                         unsigned long long start, int period)
    : type(noticeType), message(std::move(text)), reward(pay), days(period) {
    startTime = start == 0 ? static_cast<unsigned long long>(period) : start;
}

double _noticeItem::getRemainSec() const {
    return getRemainSec(getCurrentTick());
}

double _noticeItem::getRemainSec(double now) const {
    if (!isStarted()) return kNotStartedRemain;
    // A start of 1000000 with 3 days ends at 1259200; at 1200000 that leaves 59200.
    return static_cast<double>(static_cast<unsigned long long>(startTime)) +
           static_cast<double>(static_cast<int>(days)) * 86400.0 - now;
}
