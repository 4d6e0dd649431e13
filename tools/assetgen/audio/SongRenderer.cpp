/*
 * Renders a list of notes into one loop of a tune. Each note's beat is swung and turned into a
 * sample position, then its voice is added to one of two circular buses: the melody goes to its
 * own, everything else to the mix. The melody then joins the mix together with its echoes, and the
 * sum is filtered, centred and scaled. Positions wrap at each of these steps, so the join between
 * end and start needs no treatment of its own.
 */
#include "tools/assetgen/audio/SongRenderer.h"

#include <cmath>

#include "tools/assetgen/audio/Envelope.h"
#include "tools/assetgen/audio/Mastering.h"
#include "tools/assetgen/audio/NoiseSource.h"
#include "tools/assetgen/audio/OnePoleLowPass.h"
#include "tools/assetgen/audio/Oscillators.h"
#include "tools/assetgen/audio/SongStyle.h"
#include "tools/assetgen/audio/StateVariableFilter.h"

namespace assetgen::audio {
namespace {

// The tunes sit well below the effects (which peak at 0.5) so effects stay clear over them.
constexpr float kMusicPeak = 0.34f;

// A loop-length buffer that wraps writes round its end.
class LoopBus {
public:
    // The length must be above zero before add or at is called, since both take the index modulo
    // it.
    explicit LoopBus(size_t length) : data_(length, 0.0f) {}
    void add(long long index, double value) {
        const long long n = static_cast<long long>(data_.size());
        long long i = index % n;
        // The remainder of a negative index is negative in C++, so it is shifted up: in a loop of
        // 100, index -3 becomes 97. The echoes rely on this near the start.
        if (i < 0) i += n;
        data_[static_cast<size_t>(i)] += static_cast<float>(value);
    }
    float at(long long index) const {
        const long long n = static_cast<long long>(data_.size());
        long long i = index % n;
        if (i < 0) i += n;
        return data_[static_cast<size_t>(i)];
    }
    size_t size() const { return data_.size(); }
    Samples& samples() { return data_; }

private:
    Samples data_;
};

// Note 69 is 440 Hz and twelve notes make an octave, so 81 gives 880 Hz.
double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Off-beat eighths come late by `swing` beats; the rest of each half beat stretches to match.
double swung(double beat, double swing) {
    const double whole = std::floor(beat);
    const double f = beat - whole;
    const double split = 0.5 + swing;
    // With a swing of 0.06 the split is 0.56, so beat 2.5 moves to 2.56, 2.25 to 2.28 and 2.75 to
    // 2.78. Whole beats stay put. Swing must stay below 0.5 to keep the notes in order.
    const double g = f < 0.5 ? f / 0.5 * split : split + (f - 0.5) / 0.5 * (1.0 - split);
    return whole + g;
}

template <typename Voice>
void renderVoice(LoopBus& bus, long long start, double seconds, Voice voice) {
    // The voice is called once per sample in rising time order. The voices rely on that, as they
    // advance their own phase, noise and filter state on each call.
    const long long count = static_cast<long long>(seconds * kSampleRate);
    for (long long i = 0; i < count; ++i)
        bus.add(start + i, voice(static_cast<double>(i) / kSampleRate));
}

void renderTone(LoopBus& bus, long long start, double held, double hz, double gain, double duty,
                const Envelope& env, double vibratoDepth) {
    double phase = 0.0;
    renderVoice(bus, start, env.length(held), [&](double t) {
        // Vibrato is absent for the first 0.12 s and reaches full depth at 0.32 s, so short notes
        // stay steady. Depth is in semitones: 0.18 bends the pitch by about 1% each way, 5.5 times
        // a second.
        const double ramp = std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
        const double f =
            hz * std::pow(2.0, vibratoDepth / 12.0 * ramp * std::sin(2.0 * kPi * 5.5 * t));
        const double dt = f / kSampleRate;
        const double v = pulseWave(phase, dt, duty) * env.at(t, held) * gain;
        // Adding up the phase step by step keeps the wave continuous while the frequency moves;
        // computing it from t times f would make it jump.
        phase = wrapPhase(phase + dt);
        return v;
    });
}

// The lead goes to its own bus because the echo is made from that bus alone. Drums ignore both the
// pitch and the held time, and their seed picks the noise they use.
void renderNote(LoopBus& lead, LoopBus& mix, const NoteEvent& n, long long start, double held,
                const SongStyle& style, uint32_t seed) {
    const double v = n.velocity;
    switch (n.instrument) {
        case Instrument::Lead:
            renderTone(lead, start, held, midiHz(n.midi), 0.30 * v, style.leadDuty,
                       {0.006, 0.12, 0.65, 0.06}, 0.18);
            break;
        case Instrument::Harmony:
            renderTone(mix, start, held, midiHz(n.midi), 0.16 * v, 0.5, {0.012, 0.2, 0.5, 0.08},
                       0.1);
            break;
        case Instrument::Arp: {
            double phase = 0.0;
            const double hz = midiHz(n.midi);
            // The decay does not depend on how long the note is held; held only decides when
            // rendering stops.
            renderVoice(mix, start, held + 0.12, [&](double t) {
                const double dt = hz / kSampleRate;
                const double out = pulseWave(phase, dt, 0.125) * strike(t, 0.07, 0.003) * 0.10 * v;
                phase = wrapPhase(phase + dt);
                return out;
            });
            break;
        }
        case Instrument::Bass: {
            double phase = 0.0;
            const double hz = midiHz(n.midi);
            const Envelope env{0.004, 0.08, 0.85, 0.03};
            renderVoice(mix, start, env.length(held), [&](double t) {
                const double out = steppedTriangleWave(phase) * env.at(t, held) * 0.42 * v;
                phase = wrapPhase(phase + hz / kSampleRate);
                return out;
            });
            break;
        }
        case Instrument::Kick: {
            double phase = 0.0;
            // A driven sine with a short click on top: the thump alone would vanish on a
            // phone's speaker.
            NoiseSource noise(seed);
            renderVoice(mix, start, 0.35, [&](double t) {
                // The pitch drops from 175 Hz towards 55 Hz and is near 99 Hz after 35 ms.
                const double f = 55.0 + 120.0 * std::exp(-t / 0.035);
                const double body = std::tanh(1.8 * sineWave(phase)) * strike(t, 0.12, 0.002);
                const double click = noise.next() * strike(t, 0.004, 0.0005);
                phase = wrapPhase(phase + f / kSampleRate);
                return (0.7 * body + 0.25 * click) * v;
            });
            break;
        }
        case Instrument::Snare: {
            NoiseSource noise(seed);
            StateVariableFilter filter;
            double phase = 0.0;
            renderVoice(mix, start, 0.25, [&](double t) {
                const double body = sineWave(phase) * strike(t, 0.03, 0.002);
                phase = wrapPhase(phase + 185.0 / kSampleRate);
                const double rattle =
                    filter.process(noise.next(), 2000.0, 0.9).band * strike(t, 0.06, 0.001);
                return (0.5 * body + 1.4 * rattle) * 0.32 * v;
            });
            break;
        }
        case Instrument::HiHat:
        case Instrument::OpenHat: {
            // Both hats share one voice: the open one rings for up to 0.5 s, the closed one stops
            // after 0.08 s and is filtered slightly higher.
            const bool open = n.instrument == Instrument::OpenHat;
            NoiseSource noise(seed);
            StateVariableFilter filter;
            renderVoice(mix, start, open ? 0.5 : 0.08, [&](double t) {
                const double hiss = filter.process(noise.next(), open ? 6500.0 : 7500.0, 0.7).high;
                return hiss * strike(t, open ? 0.16 : 0.018, 0.001) * (open ? 0.10 : 0.13) * v;
            });
            break;
        }
    }
}

}  // namespace

Samples renderSong(const SongStyle& style, const std::vector<NoteEvent>& notes) {
    const double samplesPerBeat = 60.0 / style.bpm * kSampleRate;
    // The loop length is rounded once for the whole tune. At 124 bpm, 192 beats come to 4097032
    // samples.
    const size_t length = static_cast<size_t>(std::llround(style.totalBeats() * samplesPerBeat));
    LoopBus lead(length);
    LoopBus mix(length);
    // Each note takes the next seed, so repeated drum hits differ from each other yet come out the
    // same on every run. Adding or removing a note changes the noise of the drums after it.
    uint32_t seed = style.seed * 7919u + 1u;
    for (const auto& n : notes) {
        // Each start is worked out from the beat itself, so rounding errors do not pile up along
        // the tune.
        const long long start = std::llround(swung(n.beat, style.swing) * samplesPerBeat);
        const double held = n.length * 60.0 / style.bpm;
        renderNote(lead, mix, n, start, held, style, seed++);
    }

    // A dotted-eighth echo on the melody, read round the loop like everything else.
    const long long echo = std::llround(0.75 * samplesPerBeat);
    for (long long i = 0; i < static_cast<long long>(length); ++i) {
        // The echoes read the lead bus, which this loop never writes, so an echo is not echoed
        // again and the order of i does not matter.
        mix.add(i, lead.at(i) + 0.32 * lead.at(i - echo) + 0.12 * lead.at(i - 2 * echo));
    }

    // Soften the square waves a touch. The filter is warmed on the loop's end first so its
    // state at the first sample is the one the end leaves behind.
    Samples& out = mix.samples();
    OnePoleLowPass tone;
    tone.setCutoff(7000.0);
    const size_t warm = std::min<size_t>(length, 8192);
    // The output is thrown away here; only the filter's state is wanted. The samples must still be
    // unfiltered, so this pass has to run before the next one.
    for (size_t i = length - warm; i < length; ++i) tone.process(out[i]);
    for (float& s : out) s = static_cast<float>(tone.process(s));

    // There is no edge fade, because it would leave an audible dip at the loop's join. The offset
    // goes first so that the peak is measured on the centred signal.
    removeDc(out);
    normalisePeak(out, kMusicPeak);
    // out is a reference, so returning it without the move would copy the whole loop.
    return std::move(out);
}

}  // namespace assetgen::audio
