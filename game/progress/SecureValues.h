#pragma once

// The protected holders for progress values (jewels, levels, prices). They read, assign, add and
// compare exactly like the plain values, so the aliases can change holder without touching users.
using secureInt = int;
using secureInt64 = long long;
using secureDouble = double;
