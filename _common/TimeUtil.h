#pragma once

#include <string>

// The wall clock in seconds since 1970-01-01, with microseconds.
double getCurrentTick();
double getLocalGmtTime();
// The wall clock in whole seconds.
double getCurrentSecs();
// Local time of a seconds value as "YYYY/MM/DD hh:mm:ss".
std::string getDateTimeStr(long time);

// Seconds on a clock that never goes back (not the wall clock); for measuring intervals.
double monotonicSeconds();
