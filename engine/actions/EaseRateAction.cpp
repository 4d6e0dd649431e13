/*
 * Checks and stores the exponent for the power eases.
 */
#include "engine/actions/EaseRateAction.h"

#include "engine/base/Log.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Also true for NaN; the fallback exponent 1 leaves progress linear.
    if (!(rate > 0.f)) {
        logError("EaseRateAction: rate %g is not positive; using 1", static_cast<double>(rate));
        rate = 1.f;
    }
    _rate = rate;
    return ActionEase::initWithAction(action);
}

}  // namespace engine
