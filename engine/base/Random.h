#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

// The system random source, with the contract of arc4random(): uniformly distributed 32-bit
// values, unseeded in production (drawn from the operating system). All game randomness goes
// through here so that a seeded replay is reproducible frame for frame.
uint32_t systemRandom();

// The stream of everything that is only seen (particles, shader noise): never the rules' stream,
// so drawing a frame or not, or at another size, leaves a seeded run as it is. Unseeded in
// production; installSeededRandom seeds it as well, so seeded pictures repeat.
uint32_t effectsRandom();

// The single seam for tests and replays: installs a deterministic source seeded with `seed`
// (and seeds the effects stream from it).
void installSeededRandom(uint32_t seed);
// Installs any source (tests that script exact draws); an empty function restores the default.
void installRandomSource(std::function<uint32_t()> source);
// Back to the unseeded operating-system source.
void resetRandomSource();

// The engine's shared random engine (32-bit Mersenne Twister), seeded once from the system
// source on first use. Only the installation identifier uses it.
std::mt19937& sharedRandomEngine();

}  // namespace engine
