#include "engine/base/Random.h"

#include <memory>
#include <mutex>

#include <unistd.h>

namespace engine {

namespace {

struct RandomState {
    std::mutex mutex;
    std::function<uint32_t()> source;
};

RandomState& state() {
    static RandomState s;
    return s;
}

uint32_t osRandom() {
    uint32_t value = 0;
    // getentropy() (the system's pool; the browser's crypto in the page) fills all 4 bytes or
    // fails as a whole; loop on EINTR.
    while (getentropy(&value, sizeof value) != 0) {
    }
    return value;
}

struct EffectsState {
    std::mutex mutex;
    std::mt19937 engine{osRandom()};
};

EffectsState& effects() {
    static EffectsState s;
    return s;
}

void seedEffects(uint32_t seed) {
    EffectsState& s = effects();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed ^ 0x9e3779b9u);  // not the rules' sequence
}

}  // namespace

uint32_t effectsRandom() {
    EffectsState& s = effects();
    std::lock_guard lock(s.mutex);
    return static_cast<uint32_t>(s.engine());
}

uint32_t systemRandom() {
    RandomState& s = state();
    std::lock_guard lock(s.mutex);
    // The source runs while the mutex is held, so it must not call systemRandom() or
    // installRandomSource() itself.
    return s.source ? s.source() : osRandom();
}

void installSeededRandom(uint32_t seed) {
    seedEffects(seed);
    auto mt = std::make_shared<std::mt19937>(seed);
    installRandomSource([mt] { return static_cast<uint32_t>((*mt)()); });
}

void installRandomSource(std::function<uint32_t()> source) {
    RandomState& s = state();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void resetRandomSource() {
    installRandomSource({});
}

std::mt19937& sharedRandomEngine() {
    // Seeded on the first call only, so a source installed later does not change this engine.
    static std::mt19937 shared(systemRandom());
    return shared;
}

}  // namespace engine
