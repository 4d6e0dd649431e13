#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// The easing actions, one family: each bends an interval action's timing through one curve of
// TweenFunction.h, and its reverse uses the mirrored curve (in <-> out; in-out is its own
// mirror). "In" starts slowly, "Out" ends slowly.
template <float (*Curve)(float), float (*Mirror)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseCurve* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override { return Curve(t); }
};

// What the one setting of a curve is called, and what replaces a value that is not positive.
struct EaseSetting {
    const char* name;
    float fallback;
    bool fallbackIsDefault;  // create() without a value uses the fallback
};
inline constexpr EaseSetting kEaseRate{"rate", 1.f, false};
inline constexpr EaseSetting kElasticPeriod{"period", 0.3f, true};

// The same for curves with one setting: the power of a rate ease, the swing length of an
// elastic one.
template <float (*Curve)(float, float), float (*Mirror)(float, float), const EaseSetting& Setting>
class EaseCurveWith : public ActionEase {
public:
    static EaseCurveWith* create(ActionInterval* action, float value);
    static EaseCurveWith* create(ActionInterval* action) requires(Setting.fallbackIsDefault) {
        return create(action, Setting.fallback);
    }
    bool init(ActionInterval* action, float value);
    [[nodiscard]] float getValue() const { return _value; }

    [[nodiscard]] EaseCurveWith* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override { return Curve(t, _value); }

private:
    float _value = Setting.fallback;
};

using EaseSineIn = EaseCurve<tween::sineIn, tween::sineOut>;
using EaseSineOut = EaseCurve<tween::sineOut, tween::sineIn>;
using EaseSineInOut = EaseCurve<tween::sineInOut, tween::sineInOut>;
using EaseQuadIn = EaseCurve<tween::quadIn, tween::quadOut>;
using EaseQuadOut = EaseCurve<tween::quadOut, tween::quadIn>;
using EaseQuadInOut = EaseCurve<tween::quadInOut, tween::quadInOut>;
using EaseCubicIn = EaseCurve<tween::cubicIn, tween::cubicOut>;
using EaseCubicOut = EaseCurve<tween::cubicOut, tween::cubicIn>;
using EaseCubicInOut = EaseCurve<tween::cubicInOut, tween::cubicInOut>;
using EaseExponentialIn = EaseCurve<tween::exponentialIn, tween::exponentialOut>;
using EaseExponentialOut = EaseCurve<tween::exponentialOut, tween::exponentialIn>;
using EaseExponentialInOut = EaseCurve<tween::exponentialInOut, tween::exponentialInOut>;
using EaseBackIn = EaseCurve<tween::backIn, tween::backOut>;
using EaseBackOut = EaseCurve<tween::backOut, tween::backIn>;
using EaseBackInOut = EaseCurve<tween::backInOut, tween::backInOut>;
using EaseBounceIn = EaseCurve<tween::bounceIn, tween::bounceOut>;
using EaseBounceOut = EaseCurve<tween::bounceOut, tween::bounceIn>;
using EaseBounceInOut = EaseCurve<tween::bounceInOut, tween::bounceInOut>;

// Progress to the power of the rate.
using EaseIn = EaseCurveWith<tween::rateIn, tween::rateOut, kEaseRate>;
using EaseOut = EaseCurveWith<tween::rateOut, tween::rateIn, kEaseRate>;
using EaseInOut = EaseCurveWith<tween::rateInOut, tween::rateInOut, kEaseRate>;

// A decaying spring; the period is the length of one swing.
using EaseElasticIn = EaseCurveWith<tween::elasticIn, tween::elasticOut, kElasticPeriod>;
using EaseElasticOut = EaseCurveWith<tween::elasticOut, tween::elasticIn, kElasticPeriod>;
using EaseElasticInOut = EaseCurveWith<tween::elasticInOut, tween::elasticInOut, kElasticPeriod>;

// Defined and instantiated once, in Eases.cpp.
extern template class EaseCurve<tween::sineIn, tween::sineOut>;
extern template class EaseCurve<tween::sineOut, tween::sineIn>;
extern template class EaseCurve<tween::sineInOut, tween::sineInOut>;
extern template class EaseCurve<tween::quadIn, tween::quadOut>;
extern template class EaseCurve<tween::quadOut, tween::quadIn>;
extern template class EaseCurve<tween::quadInOut, tween::quadInOut>;
extern template class EaseCurve<tween::cubicIn, tween::cubicOut>;
extern template class EaseCurve<tween::cubicOut, tween::cubicIn>;
extern template class EaseCurve<tween::cubicInOut, tween::cubicInOut>;
extern template class EaseCurve<tween::exponentialIn, tween::exponentialOut>;
extern template class EaseCurve<tween::exponentialOut, tween::exponentialIn>;
extern template class EaseCurve<tween::exponentialInOut, tween::exponentialInOut>;
extern template class EaseCurve<tween::backIn, tween::backOut>;
extern template class EaseCurve<tween::backOut, tween::backIn>;
extern template class EaseCurve<tween::backInOut, tween::backInOut>;
extern template class EaseCurve<tween::bounceIn, tween::bounceOut>;
extern template class EaseCurve<tween::bounceOut, tween::bounceIn>;
extern template class EaseCurve<tween::bounceInOut, tween::bounceInOut>;
extern template class EaseCurveWith<tween::rateIn, tween::rateOut, kEaseRate>;
extern template class EaseCurveWith<tween::rateOut, tween::rateIn, kEaseRate>;
extern template class EaseCurveWith<tween::rateInOut, tween::rateInOut, kEaseRate>;
extern template class EaseCurveWith<tween::elasticIn, tween::elasticOut, kElasticPeriod>;
extern template class EaseCurveWith<tween::elasticOut, tween::elasticIn, kElasticPeriod>;
extern template class EaseCurveWith<tween::elasticInOut, tween::elasticInOut, kElasticPeriod>;

}  // namespace engine
