/*
 * Synthesises each effect from simple layers. An effect starts from a silent buffer of fixed
 * length, adds tones, bells, filtered noise or plucked strings at chosen offsets, and passes the
 * sum through one shared finishing step that sets its edges and level. Gains inside an effect
 * therefore only balance its layers against each other. Noise seeds are fixed numbers, so a
 * rebuild gives the same sounds. The table at the end ties output paths to these functions.
 */
#include "tools/assetgen/audio/SoundEffects.h"

#include <cmath>

#include "tools/assetgen/audio/Envelope.h"
#include "tools/assetgen/audio/Mastering.h"
#include "tools/assetgen/audio/NoiseSource.h"
#include "tools/assetgen/audio/OnePoleLowPass.h"
#include "tools/assetgen/audio/Oscillators.h"
#include "tools/assetgen/audio/StateVariableFilter.h"

namespace assetgen::audio {
namespace {

// The duty argument of addTone matters for Pulse alone.
enum class Wave { Sine, Triangle, Pulse };

// Every effect peaks at -6 dBFS, all at the same loudness, so several at once leave the mix
// room before its limiter has to act.
constexpr float kEffectPeak = 0.5f;

Samples blank(double seconds) {
    return Samples(static_cast<size_t>(secondsToSamples(seconds)), 0.0f);
}

// Adds a tone from `start` for `duration` seconds; freq(t) and amp(t) take the time since start.
template <typename Freq, typename Amp>
void addTone(Samples& out, double start, double duration, Wave wave, Freq freq, Amp amp,
             double duty = 0.5) {
    // start must not be negative, since only the end of the buffer is checked. A tone that runs
    // past the end is cut there, so callers may ask for more time than is left.
    const int first = secondsToSamples(start);
    const int count = secondsToSamples(duration);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double dt = freq(t) / kSampleRate;
        double v = 0.0;
        switch (wave) {
            case Wave::Sine:
                v = sineWave(phase);
                break;
            case Wave::Triangle:
                v = triangleWave(phase);
                break;
            case Wave::Pulse:
                v = pulseWave(phase, dt, duty);
                break;
        }
        out[static_cast<size_t>(first + i)] += static_cast<float>(v * amp(t));
        // The phase is carried from sample to sample, so a gliding freq(t) bends the pitch without
        // a jump in the wave.
        phase = wrapPhase(phase + dt);
    }
}

// A small bell: a few partials that die away faster the higher they are.
void addBell(Samples& out, double start, double hz, double gain, double tau) {
    // Each row holds factors for frequency, gain and decay time. A bell at 1000 Hz with tau 0.2
    // gets partials at 1000, 2000 and 3010 Hz with decay times of 0.2, 0.12 and 0.08 s. The
    // slightly uneven 3.01 keeps the top partial from blending fully with the rest.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.15, 0.4}};
    for (const auto& p : partials) {
        addTone(
            out, start, tau * 6.0, Wave::Sine, [&](double) { return hz * p[0]; },
            [&](double t) { return gain * p[1] * strike(t, tau * p[2], 0.003); });
    }
}

// Noise shaped by a moving band-pass; cutoff(t) and amp(t) take the time since start.
template <typename Cutoff, typename Amp>
void addNoise(Samples& out, double start, double duration, uint32_t seed, double q, Cutoff cutoff,
              Amp amp, bool lowPass = false) {
    NoiseSource noise(seed);
    StateVariableFilter filter;
    const int first = secondsToSamples(start);
    const int count = secondsToSamples(duration);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The filter keeps its state between samples, so the cutoff can move smoothly while the
        // noise runs. lowPass picks which of its outputs is heard, which suits thumps better than
        // the narrower band.
        const auto f = filter.process(noise.next(), cutoff(t), q);
        out[static_cast<size_t>(first + i)] +=
            static_cast<float>((lowPass ? f.low : f.band) * amp(t));
    }
}

// Plucked string (Karplus-Strong): a burst of noise circulating through a softening loop.
void addPluck(Samples& out, double start, double hz, double gain, uint32_t seed) {
    // The ring's length sets the pitch and must be a whole number of samples: 441 Hz gives 100.
    // High notes are therefore tuned more coarsely, and the minimum of 2 keeps the ring usable.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / hz)));
    std::vector<double> ring(static_cast<size_t>(period));
    NoiseSource noise(seed);
    OnePoleLowPass soften;
    soften.setCutoff(hz * 6.0);
    // Filtering the starting noise at six times the pitch makes the attack less harsh.
    for (double& v : ring) v = soften.process(noise.next());
    const int first = secondsToSamples(start);
    double prev = 0.0;
    // The string has no duration of its own and rings to the end of the buffer, where the final
    // fade closes it.
    for (int i = 0; first + i < static_cast<int>(out.size()); ++i) {
        const size_t k = static_cast<size_t>(i % period);
        const double cur = ring[k];
        // Each trip round the ring averages neighbouring samples, which dulls high overtones
        // first, and the 0.996 makes the whole string die away. prev must take the value read
        // before this write, or the average would feed on itself.
        ring[k] = 0.996 * 0.5 * (cur + prev);
        prev = cur;
        const double t = static_cast<double>(i) / kSampleRate;
        // A 3 ms rise hides the click of noise starting at full level.
        const double rise = t < 0.003 ? t / 0.003 : 1.0;
        out[static_cast<size_t>(first + i)] += static_cast<float>(gain * rise * cur);
    }
}

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Held, dense sounds (a hum, a sweep) seem far louder than short hits at the same peak, so
// they are levelled by their average power as well.
constexpr double kEffectMaxRms = 0.125;

// The order matters: the offset goes before the fades so that the ends reach zero, and the peak is
// set after them so that it is measured on what will be heard. Every effect returns through here.
Samples finish(Samples s, double fadeOut) {
    removeDc(s);
    fadeEdges(s, 0.002, fadeOut);
    normalisePeak(s, kEffectPeak);
    double power = 0.0;
    for (float v : s) power += static_cast<double>(v) * v;
    const double rms = s.empty() ? 0.0 : std::sqrt(power / static_cast<double>(s.size()));
    // This step can only turn a sound down. An RMS of 0.25 gives a gain of 0.5, so the peak then
    // falls from 0.5 to 0.25; short hits under the limit keep their full peak.
    if (rms > kEffectMaxRms) {
        const float gain = static_cast<float>(kEffectMaxRms / rms);
        for (float& v : s) v *= gain;
    }
    return s;
}

// Soft clipping adds the overtones that let a low boom be heard on a phone's small speaker.
void saturate(Samples& s, double drive) {
    // The result depends on the input level, so callers scale the peak to 1 first. With a drive of
    // 2, a sample at 1 becomes 0.96 while one at 0.25 becomes 0.46, which lifts the quiet parts.
    for (float& v : s) v = static_cast<float>(std::tanh(drive * v));
}

Samples click(double pitch) {
    Samples s = blank(0.05);
    // The pitch starts 60% high and drops within a few milliseconds: for 1250 Hz it falls from
    // 2000 Hz.
    addTone(
        s, 0.0, 0.05, Wave::Sine,
        [&](double t) { return pitch * (1.0 + 0.6 * std::exp(-t / 0.006)); },
        [](double t) { return strike(t, 0.009, 0.0008); });
    addNoise(
        s, 0.0, 0.01, 11, 1.5, [](double) { return 4500.0; },
        [](double t) { return 0.5 * strike(t, 0.0015, 0.0005); });
    return finish(std::move(s), 0.01);
}

Samples deleteSound() {
    Samples s = blank(0.2);
    addTone(
        s, 0.0, 0.09, Wave::Triangle, [](double) { return midiHz(79); },
        [](double t) { return strike(t, 0.03, 0.002); });
    // The second, lower note enters 20 ms before the first one's time is up, so there is no gap
    // between them.
    addTone(
        s, 0.07, 0.13, Wave::Triangle, [](double t) { return midiHz(72) * (1.0 - 0.15 * t); },
        [](double t) { return strike(t, 0.04, 0.002); });
    return finish(std::move(s), 0.03);
}

Samples sendSound() {
    Samples s = blank(0.22);
    // The sweep climbs from 500 to 1900 Hz in 0.12 s and then holds; the min stops it rising
    // further.
    addTone(
        s, 0.0, 0.22, Wave::Sine, [](double t) { return 500.0 + 1400.0 * std::min(1.0, t / 0.12); },
        [](double t) { return strike(t, 0.06, 0.004); });
    addTone(
        s, 0.09, 0.13, Wave::Sine, [](double) { return midiHz(88); },
        [](double t) { return 0.4 * strike(t, 0.03, 0.002); });
    return finish(std::move(s), 0.04);
}

Samples foodPop() {
    Samples s = blank(0.18);
    // The pitch rises quickly from 320 Hz towards 1270 Hz. The second tone reuses this curve at
    // double the frequency, so it stays exactly an octave above.
    auto f = [](double t) { return 320.0 + 950.0 * (1.0 - std::exp(-t / 0.035)); };
    addTone(s, 0.0, 0.18, Wave::Sine, f, [](double t) { return strike(t, 0.045, 0.003); });
    addTone(
        s, 0.0, 0.18, Wave::Sine, [&](double t) { return 2.0 * f(t); },
        [](double t) { return 0.25 * strike(t, 0.025, 0.003); });
    return finish(std::move(s), 0.03);
}

Samples jewelChime() {
    Samples s = blank(0.75);
    addBell(s, 0.0, midiHz(91), 0.8, 0.14);
    // This bell sits a fourth above the first. Its requested 1.2 s goes past the buffer, so it is
    // cut there and closed by the 0.1 s fade.
    addBell(s, 0.07, midiHz(96), 1.0, 0.2);
    addNoise(
        s, 0.0, 0.05, 21, 3.0, [](double) { return 9000.0; },
        [](double t) { return 0.15 * strike(t, 0.01, 0.001); });
    return finish(std::move(s), 0.1);
}

Samples blockCrunch() {
    Samples s = blank(0.3);
    const double grains[] = {0.0, 0.028, 0.061, 0.097, 0.14};
    uint32_t seed = 31;
    for (double g : grains) {
        // Later grains are quieter: the one at 0.14 s plays at 0.44. A grain starting at 0.25 s or
        // later would reach zero or turn negative.
        const double level = 1.0 - g * 4.0;
        // The cutoff uses g + t, the time since the effect began, so the grains darken as one
        // falling sweep instead of each starting bright. The last one opens at about 1400 Hz. Each
        // grain has its own seed so they do not sound like copies.
        addNoise(
            s, g, 0.09, seed++, 1.2,
            [&](double t) { return 5200.0 * std::exp(-(g + t) / 0.08) + 500.0; },
            [&](double t) { return level * strike(t, 0.018, 0.001); }, true);
    }
    addTone(
        s, 0.0, 0.2, Wave::Sine, [](double t) { return 70.0 + 90.0 * std::exp(-t / 0.03); },
        [](double t) { return 0.7 * strike(t, 0.05, 0.002); });
    return finish(std::move(s), 0.05);
}

Samples headThud() {
    Samples s = blank(0.32);
    addTone(
        s, 0.0, 0.32, Wave::Sine, [](double t) { return 70.0 + 150.0 * std::exp(-t / 0.05); },
        [](double t) { return strike(t, 0.085, 0.004); });
    addTone(
        s, 0.0, 0.12, Wave::Triangle, [](double t) { return 260.0 - 400.0 * t; },
        [](double t) { return 0.35 * strike(t, 0.03, 0.003); });
    addNoise(
        s, 0.0, 0.08, 41, 0.7, [](double) { return 700.0; },
        [](double t) { return 0.6 * strike(t, 0.015, 0.001); }, true);
    // The layers add up to an arbitrary peak, so it is set to 1 here to make the drive below act
    // by a known amount. finish sets the final level again.
    normalisePeak(s, 1.0f);
    saturate(s, 2.0);
    return finish(std::move(s), 0.06);
}

Samples snakeLost() {
    Samples s = blank(0.5);
    Samples raw = blank(0.5);
    addTone(
        raw, 0.0, 0.5, Wave::Pulse,
        [](double t) {
            // The pitch falls 1.6 octaves over the half second, from 560 to about 185 Hz, with a
            // 2% wobble 11 times a second.
            return 560.0 * std::pow(2.0, -3.2 * t) * (1.0 + 0.02 * std::sin(2.0 * kPi * 11.0 * t));
        },
        [](double t) { return std::min(1.0, t / 0.008) * std::max(0.0, 1.0 - t / 0.5); }, 0.25);
    OnePoleLowPass lp;
    lp.setCutoff(2500.0);
    // The pulse wave is built in its own buffer and filtered into s, which has the same length, so
    // one index serves both.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(lp.process(raw[i]));
    return finish(std::move(s), 0.08);
}

Samples boosterWhoosh() {
    Samples s = blank(0.65);
    // The band climbs tenfold in 0.6 s, from 350 to 3500 Hz.
    addNoise(
        s, 0.0, 0.65, 51, 2.2, [](double t) { return 350.0 * std::pow(10.0, t / 0.6); },
        [](double t) {
            // The max holds the decay at 1 during the 0.12 s rise, so the level peaks exactly
            // where the two parts meet.
            return std::min(1.0, t / 0.12) * std::exp(-std::max(0.0, t - 0.12) / 0.16);
        });
    addTone(
        s, 0.0, 0.5, Wave::Triangle, [](double t) { return 220.0 * std::pow(2.0, t * 4.0); },
        [](double t) { return 0.12 * std::min(1.0, t / 0.05) * std::max(0.0, 1.0 - t / 0.5); });
    return finish(std::move(s), 0.08);
}

Samples magnetHum() {
    Samples s = blank(0.75);
    auto amp = [](double t, double g) {
        // The level rises over 60 ms, holds, and falls to zero over the last 0.25 s. The 0.75 here
        // must match the buffer's length, or the hum would end early or be cut off.
        const double env = std::min(1.0, t / 0.06) * std::min(1.0, (0.75 - t) / 0.25);
        // The tremolo moves the level between 0.44 and 1, nine times a second.
        return g * env * (0.72 + 0.28 * std::sin(2.0 * kPi * 9.0 * t));
    };
    const double harmonics[][2] = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.22}, {4.0, 0.12}};
    for (const auto& h : harmonics) {
        // The upward glide multiplies every harmonic alike, so their ratios, and with them the
        // tone colour, stay the same.
        addTone(
            s, 0.0, 0.75, Wave::Sine, [&](double t) { return 165.0 * h[0] * (1.0 + 0.06 * t); },
            [&](double t) { return amp(t, h[1]); });
    }
    return finish(std::move(s), 0.05);
}

Samples bombBoom() {
    Samples s = blank(1.1);
    // The low-pass closes from 2740 Hz towards 140 Hz, so the blast opens bright and turns into a
    // rumble.
    addNoise(
        s, 0.0, 1.1, 61, 0.8, [](double t) { return 140.0 + 2600.0 * std::exp(-t / 0.09); },
        [](double t) { return strike(t, 0.26, 0.003); }, true);
    addTone(
        s, 0.0, 1.1, Wave::Sine, [](double t) { return 38.0 + 80.0 * std::exp(-t / 0.12); },
        [](double t) { return 0.9 * strike(t, 0.3, 0.004); });
    addNoise(
        s, 0.0, 0.04, 62, 1.0, [](double) { return 6000.0; },
        [](double t) { return 0.5 * strike(t, 0.008, 0.0008); });
    // As in headThud, the peak must be 1 before saturate; the higher drive here flattens the boom
    // more.
    normalisePeak(s, 1.0f);
    saturate(s, 2.5);
    return finish(std::move(s), 0.15);
}

Samples sparkle(const double* notes, int count, double step, uint32_t seed, double length) {
    Samples s = blank(length);
    // Bells get slightly louder as they climb, from 0.55 to 0.85 over seven notes. With a count of
    // 0, notes is never read.
    for (int i = 0; i < count; ++i) addBell(s, i * step, midiHz(notes[i]), 0.55 + 0.05 * i, 0.1);
    NoiseSource pick(seed);
    for (int i = 0; i < 18; ++i) {
        // Two values are drawn per grain in a fixed order, so an extra draw here would shift every
        // later grain. Starts stay within the first 70% of the sound, which leaves the end to the
        // bells' tails.
        const double at = pick.unit() * (length * 0.7);
        const double cutoff = 7000.0 + 3000.0 * pick.unit();
        addNoise(
            s, at, 0.03, seed + 1 + static_cast<uint32_t>(i), 6.0, [&](double) { return cutoff; },
            [](double t) { return 0.25 * strike(t, 0.006, 0.001); });
    }
    return finish(std::move(s), 0.12);
}

Samples allFoodSparkle() {
    const double notes[] = {84, 86, 88, 91, 93, 96, 100};
    return sparkle(notes, 7, 0.045, 71, 0.85);
}

Samples upgradeSparkle() {
    Samples s = blank(1.0);
    const double arp[] = {72, 76, 79, 84};
    // The four notes start 65 ms apart, and the first bell at 0.26 s falls on the next step of the
    // same rhythm.
    for (int i = 0; i < 4; ++i) {
        addTone(
            s, i * 0.065, 0.25, Wave::Pulse, [&](double) { return midiHz(arp[i]); },
            [](double t) { return 0.35 * strike(t, 0.08, 0.004); }, 0.25);
    }
    addBell(s, 0.26, midiHz(91), 0.7, 0.22);
    addBell(s, 0.30, midiHz(96), 0.6, 0.25);
    // The length must equal that of s, because the loop below reads both with one index. The
    // glitter comes back already levelled by finish, so the 0.3 scales a known level.
    Samples glitter = sparkle(arp, 0, 0.0, 81, 1.0);  // noise glitter only
    for (size_t i = 0; i < s.size(); ++i) s[i] += 0.3f * glitter[i];
    OnePoleLowPass lp;
    lp.setCutoff(9000.0);
    for (float& v : s) v = static_cast<float>(lp.process(v));
    return finish(std::move(s), 0.15);
}

Samples newSnakeChord() {
    Samples s = blank(0.7);
    const double chord[] = {67, 71, 74, 79};  // G major, strummed upward
    // Strings start 20 ms apart, and each has its own seed so that their noise bursts differ.
    for (int i = 0; i < 4; ++i)
        addPluck(s, i * 0.02, midiHz(chord[i]), 0.6, 91 + static_cast<uint32_t>(i));
    return finish(std::move(s), 0.15);
}

Samples alertChime() {
    Samples s = blank(0.6);
    // Both notes and their octave copies share this curve, so each quiet overtone fades in step
    // with its note.
    auto soft = [](double t) { return std::min(1.0, t / 0.012) * std::exp(-t / 0.16); };
    addTone(
        s, 0.0, 0.6, Wave::Sine, [](double) { return midiHz(88); }, soft);
    addTone(
        s, 0.0, 0.6, Wave::Sine, [](double) { return 2.0 * midiHz(88); },
        [&](double t) { return 0.15 * soft(t); });
    addTone(
        s, 0.09, 0.5, Wave::Sine, [](double) { return midiHz(93); }, soft);
    addTone(
        s, 0.09, 0.5, Wave::Sine, [](double) { return 2.0 * midiHz(93); },
        [&](double t) { return 0.15 * soft(t); });
    return finish(std::move(s), 0.1);
}

}  // namespace

const std::vector<SoundEffect>& soundEffects() {
    // Entries hold functions, not samples, so building the table renders nothing. The two clicks
    // are one recipe at different pitches.
    static const std::vector<SoundEffect> all = {
        {"sound/fx_click.wav", [] { return click(1250.0); }},
        {"sound/fx_allfood.wav", allFoodSparkle},
        {"sound/fx_magnet.wav", magnetHum},
        {"sound/fx_bomb.wav", bombBoom},
        {"sound/fx_booster.wav", boosterWhoosh},
        {"sound/fx_food.wav", foodPop},
        {"sound/fx_jewel.wav", jewelChime},
        {"sound/fx_snake.wav", newSnakeChord},
        {"sound/fx_break_block.wav", blockCrunch},
        {"sound/fx_open_msgbox.wav", alertChime},
        {"sound/fx_rm_head.wav", headThud},
        {"sound/fx_snake_kill.wav", snakeLost},
        {"sound/fx_item_upgrade.wav", upgradeSparkle},
        {"commonlib/sound/common_snd_click.wav", [] { return click(1000.0); }},
        {"commonlib/sound/common_snd_delete.wav", deleteSound},
        {"commonlib/sound/common_snd_send.wav", sendSound},
    };
    return all;
}

}  // namespace assetgen::audio
