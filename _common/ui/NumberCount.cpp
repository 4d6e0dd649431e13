/*
 * Counts a displayed number toward a target: start() fixes one signed step from the whole
 * difference, and each tick() adds it until the target is reached or passed.
 */
#include "_common/ui/NumberCount.h"

void NumberCount::start(uint64_t from, uint64_t to) {
    _value = static_cast<double>(from);
    _target = to;
    // Converting before subtracting keeps a downward count signed: 190 to 100 gives a step of -5.
    _step = static_cast<float>((static_cast<double>(to) - static_cast<double>(from)) / kTicks);
    _running = _step != 0.f;
    if (!_running) _value = static_cast<double>(to);
}

bool NumberCount::tick() {
    if (!_running) return false;
    _value += _step;
    const double target = static_cast<double>(_target);
    if ((_step > 0.f && _value >= target) || (_step < 0.f && _value <= target)) {
        _value = target;
        _running = false;
    }
    return _running;
}

uint64_t NumberCount::shown() const {
    return _value <= 0.0 ? 0 : static_cast<uint64_t>(_value);
}
