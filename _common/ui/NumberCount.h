#pragma once

#include <cstdint>

// A number label's count toward a new value: the difference is split into equal steps and
// the last step lands exactly on the target, up or down.
class NumberCount {
public:
    static constexpr int kTicks = 18;

    void start(uint64_t from, uint64_t to);
    // One step; returns false once the target is reached (the count is over).
    bool tick();
    void stop() { _running = false; }

    [[nodiscard]] bool isRunning() const { return _running; }
    // The value on display: the running value cut to a whole number.
    [[nodiscard]] uint64_t shown() const;
    [[nodiscard]] uint64_t target() const { return _target; }
    [[nodiscard]] float step() const { return _step; }

private:
    double _value = 0.0;
    float _step = 0.f;
    uint64_t _target = 0;
    bool _running = false;
};
