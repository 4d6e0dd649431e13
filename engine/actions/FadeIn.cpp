/*
 * Builds fades to full opacity; reversing gives a FadeOut of equal duration, not a return to the
 * starting opacity.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createWith<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

}  // namespace engine
