/*
 * Defines the shared create, clone and reverse of the easing templates and instantiates them for
 * the listed curve pairs. A clone wraps a clone of the inner action. A reverse wraps the reversed
 * inner action and swaps Curve and Mirror, so reversing twice leads back to the first curve.
 * Curves with a setting carry their value through both, after init() has replaced one that is not
 * positive.
 */
#include "engine/actions/Eases.h"

#include "engine/base/Log.h"

namespace engine {

template <float (*Curve)(float), float (*Mirror)(float)>
EaseCurve<Curve, Mirror>* EaseCurve<Curve, Mirror>::create(ActionInterval* action) {
    return createWith<EaseCurve>(action);
}

template <float (*Curve)(float), float (*Mirror)(float)>
EaseCurve<Curve, Mirror>* EaseCurve<Curve, Mirror>::clone() const {
    return create(_inner->clone());
}

template <float (*Curve)(float), float (*Mirror)(float)>
ActionEase* EaseCurve<Curve, Mirror>::reverse() const {
    // Without a reversed inner action there is nothing to wrap, so the result is null and callers
    // must check for it.
    ActionInterval* back = reversedInner();
    return back ? EaseCurve<Mirror, Curve>::create(back) : nullptr;
}

template <float (*Curve)(float, float), float (*Mirror)(float, float), const EaseSetting& Setting>
EaseCurveWith<Curve, Mirror, Setting>* EaseCurveWith<Curve, Mirror, Setting>::create(
    ActionInterval* action, float value) {
    return createWith<EaseCurveWith>(action, value);
}

template <float (*Curve)(float, float), float (*Mirror)(float, float), const EaseSetting& Setting>
bool EaseCurveWith<Curve, Mirror, Setting>::init(ActionInterval* action, float value) {
    // The negated test also catches NaN, for which value > 0 is false. A rate of -2 becomes 1 and
    // a period of 0 becomes 0.3.
    if (!(value > 0.f)) {
        logError("Ease: %s %g is not positive; using %g", Setting.name, static_cast<double>(value),
                 static_cast<double>(Setting.fallback));
        value = Setting.fallback;
    }
    _value = value;
    return initWithAction(action);
}

template <float (*Curve)(float, float), float (*Mirror)(float, float), const EaseSetting& Setting>
EaseCurveWith<Curve, Mirror, Setting>* EaseCurveWith<Curve, Mirror, Setting>::clone() const {
    return create(_inner->clone(), _value);
}

template <float (*Curve)(float, float), float (*Mirror)(float, float), const EaseSetting& Setting>
ActionEase* EaseCurveWith<Curve, Mirror, Setting>::reverse() const {
    ActionInterval* back = reversedInner();
    // The setting stays the same and only the curves swap: an in curve with rate 3 reverses into
    // an out curve with rate 3.
    return back ? EaseCurveWith<Mirror, Curve, Setting>::create(back, _value) : nullptr;
}

// The member definitions live in this source file, so a new pair needs a line here and a matching
// extern declaration in Eases.h. reverse() names the swapped pair, so in and out curves need both
// orders listed; an in-out curve is its own swap and needs one.
template class EaseCurve<tween::sineIn, tween::sineOut>;
template class EaseCurve<tween::sineOut, tween::sineIn>;
template class EaseCurve<tween::sineInOut, tween::sineInOut>;
template class EaseCurve<tween::quadIn, tween::quadOut>;
template class EaseCurve<tween::quadOut, tween::quadIn>;
template class EaseCurve<tween::quadInOut, tween::quadInOut>;
template class EaseCurve<tween::cubicIn, tween::cubicOut>;
template class EaseCurve<tween::cubicOut, tween::cubicIn>;
template class EaseCurve<tween::cubicInOut, tween::cubicInOut>;
template class EaseCurve<tween::exponentialIn, tween::exponentialOut>;
template class EaseCurve<tween::exponentialOut, tween::exponentialIn>;
template class EaseCurve<tween::exponentialInOut, tween::exponentialInOut>;
template class EaseCurve<tween::backIn, tween::backOut>;
template class EaseCurve<tween::backOut, tween::backIn>;
template class EaseCurve<tween::backInOut, tween::backInOut>;
template class EaseCurve<tween::bounceIn, tween::bounceOut>;
template class EaseCurve<tween::bounceOut, tween::bounceIn>;
template class EaseCurve<tween::bounceInOut, tween::bounceInOut>;
template class EaseCurveWith<tween::rateIn, tween::rateOut, kEaseRate>;
template class EaseCurveWith<tween::rateOut, tween::rateIn, kEaseRate>;
template class EaseCurveWith<tween::rateInOut, tween::rateInOut, kEaseRate>;
template class EaseCurveWith<tween::elasticIn, tween::elasticOut, kElasticPeriod>;
template class EaseCurveWith<tween::elasticOut, tween::elasticIn, kElasticPeriod>;
template class EaseCurveWith<tween::elasticInOut, tween::elasticInOut, kElasticPeriod>;

}  // namespace engine
