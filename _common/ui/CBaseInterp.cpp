/*
 * Holds what keyframe tracks share whatever their value type: mapping a requested time into the
 * track, the cubic blend of one coordinate, and the playback flags. Setters that change how
 * segments are searched call InvalidateSegment(), so a subclass never goes on with a segment found
 * under the old flags.
 */
#include "_common/ui/CBaseInterp.h"

#include <cmath>

void CBaseInterp::CopyFrom(const CBaseInterp* other) {
    if (!other || other == this) return;
    _loop = other->_loop;
    _reversed = other->_reversed;
    _closedStart = other->_closedStart;
    _closedEnd = other->_closedEnd;
    _totalLength = other->_totalLength;
    _loopCount = other->_loopCount;
    _started = other->_started;
    _mode = other->_mode;
    // Both tracks now report to the same listener, which neither owns.
    _listener = other->_listener;
    InvalidateSegment();
}

void CBaseInterp::SetReversed(bool on) {
    if (_reversed == on) return;
    _reversed = on;
    InvalidateSegment();
}

void CBaseInterp::SetClosedStart(bool on) {
    if (_closedStart == on) return;
    _closedStart = on;
    InvalidateSegment();
}

void CBaseInterp::SetClosedEnd(bool on) {
    if (_closedEnd == on) return;
    _closedEnd = on;
    InvalidateSegment();
}

float CBaseInterp::AdjustTime(float time) const {
    if (!(_totalLength > 0.f)) return 0.f;
    // The end itself is not wrapped: with length 3, time 3 stays 3, while a looping 6 becomes 0, 5
    // becomes 2 and -1 becomes 2.
    if (time >= 0.f && time <= _totalLength) return time;
    if (_loop) {
        // fmod keeps the sign of the time; a looping track wraps negative times forward too.
        float t = std::fmod(time, _totalLength);
        if (t < 0.f) t += _totalLength;
        return t;
    }
    return time < 0.f ? 0.f : _totalLength;
}

float CBaseInterp::AlgoCardinal(float p0, float p1, float p2, float p3, float w, float tension) {
    const float w2 = w * w;
    const float w3 = w2 * w;
    // The four weights make the curve pass through its inner points: w = 0 leaves only p1 and w =
    // 1 only p2.
    const float h1 = 2.f * w3 - 3.f * w2 + 1.f;
    const float h2 = 3.f * w2 - 2.f * w3;
    const float h3 = w3 - 2.f * w2 + w;
    const float h4 = w3 - w2;
    const float t1 = tension * (p2 - p0);
    const float t2 = tension * (p3 - p1);
    return h1 * p1 + h2 * p2 + h3 * t1 + h4 * t2;
}
