#pragma once

#include "_common/pemtikSecureType.h"

// What a notice pays: its kind and the amount the player receives.
struct _noticeReward {
    pemtikSecureType<int> type = 0;
    pemtikSecureType<int> amount = 0;
};
