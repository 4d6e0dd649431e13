#pragma once

#include "_common/pemtikSecureDouble.h"
#include "_common/pemtikSecureType.h"

// The protected holders of progress values (jewels, levels, prices).
using secureInt = pemtikSecureType<int>;
using secureInt64 = pemtikSecureType<long long>;
using secureDouble = pemtikSecureDouble;
