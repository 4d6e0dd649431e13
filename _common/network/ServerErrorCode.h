#pragma once

#include <cstdint>

// Error codes of the common server calls; other values are the server's own codes or the HTTP
// status of a failed transfer.
enum ServerErrorCode : int32_t {
    SVR_ERR_NONE = 0,
    SVR_ERR_NETWORK = 10000,
    SVR_ERR_LOCAL_TIME = 7000,
    SVR_ERR_EMPTY_BODY = 6000,
    SVR_ERR_BAD_JSON = 5000,
    SVR_ERR_NICK_USED = -200,
    SVR_ERR_COUPON_USED = -300,
    SVR_ERR_COUPON_INVALID = -400,
};
