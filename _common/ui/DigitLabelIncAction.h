#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

// Counts a label's number from one value to another over its duration, up or down. The label
// is written only when the shown number changes: as plain digits, with thousands separators
// when `comma` is on, or in the short form ("1.5K") when `size` is on and the separated form
// is wider than `maxWidth` (0: no limit).
class DigitLabelIncAction : public engine::ActionInterval {
public:
    static DigitLabelIncAction* create(float duration, uint64_t from, uint64_t to);
    bool init(float duration, uint64_t from, uint64_t to);

    DigitLabelIncAction* setComma(bool on);
    DigitLabelIncAction* setSize(bool on, float maxWidth = 0.f);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] DigitLabelIncAction* clone() const override;
    // Counts back from the end value to the start value.
    [[nodiscard]] DigitLabelIncAction* reverse() const override;

    // The number at time t (0..1).
    [[nodiscard]] uint64_t valueAt(float t) const;

private:
    void show(uint64_t value);

    uint64_t _from = 0;
    uint64_t _to = 0;
    bool _comma = false;
    bool _size = false;
    float _maxWidth = 0.f;
    bool _shownAny = false;
    uint64_t _shown = 0;
};
