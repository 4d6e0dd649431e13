#pragma once

#include <cstdint>

// The kind of a notice; this game makes only promoted apps with an install reward.
enum TNOTICETYPE : int32_t {
    NOTICE_NONE = 0,
    NOTICE_APP_INSTALL = 1,
};
