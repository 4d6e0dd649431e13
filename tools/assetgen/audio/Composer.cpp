/*
 * Turns a song style into a list of timed notes. Two-bar phrases are drawn first, one for each
 * motif number, and the form is then walked section by section: bass, drums and arpeggio go down
 * bar by bar, and the section's melody, if it has one, follows over the same chords. Pitches stay
 * scale degrees until a note is about to be added, when they become MIDI numbers. One seeded
 * random source serves every random choice, so the order of calls is part of the result. The notes
 * come out grouped by section and part, not sorted by beat.
 */
#include "tools/assetgen/audio/Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/assetgen/audio/NoiseSource.h"
#include "tools/assetgen/audio/SongStyle.h"

namespace assetgen::audio {
namespace {

using Kind = SectionPlan::Kind;

// C++ division truncates towards zero, but octaves need rounding down: floorDiv(-1, 7) is -((1 +
// 6) / 7) = -1, and -8 gives -2. The divisor must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// The result is 0 to 6 even for negative degrees, -1 giving 6, so it can index a seven-note scale.
int mod7(int d) {
    return d - 7 * floorDiv(d, 7);
}

// A scale degree (0 = tonic, 7 = tonic an octave up, may be negative) as a MIDI note.
int degreeToMidi(const SongStyle& style, int degree) {
    return style.tonic + 12 * floorDiv(degree, 7) + style.scale[static_cast<size_t>(mod7(degree))];
}

// Chords are thirds stacked on a scale degree, so root, third and fifth sit 0, 2 and 4 degrees up
// in whatever octave. With root 4, degree 8 is the fifth.
bool isChordTone(int degree, int chordRoot) {
    const int r = mod7(degree - chordRoot);
    return r == 0 || r == 2 || r == 4;
}

// The melody lives between these degrees (about a twelfth around the upper tonic).
constexpr int kLowDegree = 3;
constexpr int kHighDegree = 14;

// Searches outwards and tries the lower side first, so a tie goes down: degree 8 over root 0 gives
// 7, not 9. Callers fold the degree into range beforehand.
int nearestChordTone(int degree, int chordRoot) {
    for (int d = 0; d < 4; ++d) {
        if (degree - d >= kLowDegree && isChordTone(degree - d, chordRoot)) return degree - d;
        if (degree + d <= kHighDegree && isChordTone(degree + d, chordRoot)) return degree + d;
    }
    return degree;
}

// Moves by whole octaves, so the scale step is kept: 16 becomes 9 and 1 becomes 8. The range holds
// 12 degrees, more than the 7 of an octave, so a move cannot jump past it.
int fold(int degree) {
    while (degree < kLowDegree) degree += 7;
    while (degree > kHighDegree) degree -= 7;
    return degree;
}

struct MotifNote {
    double beat;  // within the phrase
    double length;
    int degree;
};

// A two-bar melodic idea drawn over two chords.
using Phrase = std::vector<MotifNote>;

// Rhythm of one beat: onsets and lengths within the beat.
struct Cell {
    int count;
    double at[3];
    double len[3];
};

// The order matters: the weights in pickCell line up with it, and makePhrase refers to cells 4 and
// 6 by number.
const Cell kCells[] = {
    {1, {0.0}, {1.0}},                         // quarter
    {2, {0.0, 0.5}, {0.5, 0.5}},               // two eighths
    {2, {0.0, 0.75}, {0.75, 0.25}},            // dotted eighth and sixteenth
    {1, {0.0}, {0.5}},                         // eighth, rest
    {1, {0.5}, {0.5}},                         // rest, eighth (a push)
    {3, {0.0, 0.25, 0.5}, {0.25, 0.25, 0.5}},  // two sixteenths and an eighth
    {0, {}, {}},                               // held: the previous note goes on
};

int pickCell(NoiseSource& rng, bool busy) {
    static const int calm[] = {30, 28, 12, 8, 8, 4, 10};
    static const int lively[] = {16, 30, 16, 6, 10, 14, 8};
    const int* w = busy ? lively : calm;
    int total = 0;
    for (int i = 0; i < 7; ++i) total += w[i];
    int r = rng.below(total);
    for (int i = 0; i < 7; ++i) {
        if (r < w[i]) return i;
        r -= w[i];
    }
    return 0;
}

int stepFrom(NoiseSource& rng, int direction) {
    // Mostly steps, some thirds, leaning with the phrase's contour.
    static const int steps[] = {-2, -1, 0, 1, 2, 3, -3};
    static const int weights[] = {6, 16, 4, 16, 6, 2, 2};
    int total = 0;
    int biased[7];
    for (int i = 0; i < 7; ++i) {
        // With an upward direction the weights become 6, 16, 4, 32, 12, 4 and 2, so rising steps
        // hold 48 of 76 and falling ones 24.
        biased[i] = weights[i] * ((steps[i] * direction > 0) ? 2 : 1);
        total += biased[i];
    }
    int r = rng.below(total);
    for (int i = 0; i < 7; ++i) {
        if (r < biased[i]) return steps[i];
        r -= biased[i];
    }
    return 1;
}

// Draws a phrase over `beats` beats with the given chord per bar. With `cadence` the phrase
// ends on a long chord root.
Phrase makePhrase(NoiseSource& rng, const int chords[2], int startDegree, bool busy, bool cadence) {
    Phrase out;
    int degree = startDegree;
    // A cadence draws beats 0 to 4 only, which keeps beat 5 onwards free for the final held note.
    const int beats = cadence ? 5 : 8;
    for (int b = 0; b < beats; ++b) {
        int cell = pickCell(rng, busy);
        if (b == 0 && (cell == 4 || cell == 6)) cell = 0;  // a phrase starts on its first beat
        const Cell& c = kCells[cell];
        if (c.count == 0) {
            // A held beat adds one whole beat to the last note. Beat 0 is never held, so there is
            // a note to extend.
            if (!out.empty()) out.back().length += 1.0;
            continue;
        }
        for (int n = 0; n < c.count; ++n) {
            const double at = b + c.at[n];
            const int chord = chords[at < 4.0 ? 0 : 1];
            const int direction = at < 4.0 ? 1 : -1;
            // Strong onsets fall exactly on beats 0, 2, 4 and 6. These snap to the chord, while
            // the others may be passing notes.
            const bool strong = c.at[n] == 0.0 && (b % 2 == 0);
            int next = fold(degree + stepFrom(rng, direction));
            if (strong) next = nearestChordTone(next, chord);
            degree = next;
            out.push_back({at, c.len[n], degree});
        }
    }
    if (cadence) {
        // Land on the chord root of the second bar and hold it.
        int target = degree;
        // The nearest root is at most 3 degrees away, so the search always finds one. From degree
        // 9 with root 4 it rejects 9, 8, 10 and 7 before taking 11.
        for (int d = 0; d < 7; ++d) {
            if (mod7(degree - d - chords[1]) == 0) {
                target = degree - d;
                break;
            }
            if (mod7(degree + d - chords[1]) == 0) {
                target = degree + d;
                break;
            }
        }
        out.push_back({5.0, 2.5, fold(target)});
    }
    return out;
}

// The phrase moved to other chords: each bar follows its chord's root, strong notes stay chord
// tones, so a motif returns recognisably over a new harmony.
Phrase transposePhrase(const Phrase& phrase, const int from[2], const int to[2]) {
    Phrase out = phrase;
    for (auto& n : out) {
        const int bar = n.beat < 4.0 ? 0 : 1;
        // The smallest move that reaches the new chord, so the motif keeps its register.
        const int shift = mod7(to[bar] - from[bar] + 3) - 3;
        // The shift lies between -3 and 3: from chord 0 to chord 5 it is mod7(8) - 3 = -2, two
        // degrees down instead of five up. Folding may still move the note by an octave.
        int d = fold(n.degree + shift);
        const double frac = n.beat - std::floor(n.beat);
        // This is the strong-beat test of makePhrase in another form, so the two have to change
        // together.
        if (frac == 0.0 && static_cast<int>(n.beat) % 2 == 0) d = nearestChordTone(d, to[bar]);
        n.degree = d;
    }
    return out;
}

// One writer serves one song: write() fills the motif lists and moves the events out, so a second
// call would not start fresh. The style is held by reference and must outlive the writer.
class SongWriter {
public:
    explicit SongWriter(const SongStyle& style) : style_(style), rng_(style.seed) {}

    std::vector<NoteEvent> write() {
        // Motifs are drawn once per song so that sections sharing one reprise the same melody.
        int maxMotif = 0;
        for (const auto& s : style_.form) maxMotif = std::max(maxMotif, s.motif);
        // Each number up to the largest gets a phrase, even one that no section uses, so a
        // section's motif can index both motif lists directly.
        for (int m = 0; m <= maxMotif; ++m) {
            const auto& prog = style_.progressions[static_cast<size_t>(
                m % static_cast<int>(style_.progressions.size()))];
            const int chords[2] = {prog[0], prog[1]};
            motifChords_.push_back({prog[0], prog[1]});
            motifs_.push_back(makePhrase(rng_, chords, 7 + prog[0], m % 2 == 1, false));
        }
        double beat = 0.0;
        int sectionIndex = 0;
        for (const auto& section : style_.form) {
            writeSection(section, beat, sectionIndex++);
            beat += section.bars * 4.0;
        }
        return std::move(events_);
    }

private:
    // Each note takes one random draw, so adding or dropping a note shifts the random choices
    // after it. Drums pass 0 as their pitch.
    void add(Instrument inst, double beat, double length, int midi, float velocity) {
        // A little unevenness in loudness keeps repeated patterns from sounding mechanical.
        const float human = 0.9f + 0.2f * static_cast<float>(rng_.unit());
        events_.push_back({inst, beat, length, midi, velocity * human});
    }

    // Each progression needs at least four chords. The bar may be one past the section's end, as
    // writeSection asks for the following chord: bar 8 wraps to chord 0 of the same progression,
    // whatever section comes next.
    int chordAt(const SectionPlan& s, int bar) const {
        return style_
            .progressions[static_cast<size_t>(s.progression)][static_cast<size_t>(bar % 4)];
    }

    void writeSection(const SectionPlan& s, double start, int index) {
        for (int bar = 0; bar < s.bars; ++bar) {
            const double b0 = start + bar * 4.0;
            const int chord = chordAt(s, bar);
            const bool lastBar = bar == s.bars - 1;
            writeBass(s, b0, chord, chordAt(s, bar + 1), bar);
            writeDrums(s, b0, bar, lastBar, index);
            writeArp(s, b0, chord, bar);
        }
        if (s.kind == Kind::Verse || s.kind == Kind::Chorus) writeMelody(s, start);
        if (s.kind == Kind::Breakdown) writeLongMelody(s, start);
    }

    void writeMelody(const SectionPlan& s, double start) {
        const size_t m = static_cast<size_t>(s.motif);
        const int from[2] = {motifChords_[m][0], motifChords_[m][1]};
        for (int pair = 0; pair < s.bars / 2; ++pair) {
            const int to[2] = {chordAt(s, pair * 2), chordAt(s, pair * 2 + 1)};
            Phrase phrase;
            // The last pair of bars gets a fresh phrase ending on a chord root instead of the
            // motif, and it sets off from the motif's last degree.
            const bool closing = pair == s.bars / 2 - 1;
            if (closing) {
                const int last = motifs_[m].empty() ? 7 : motifs_[m].back().degree;
                phrase = makePhrase(rng_, to, last, s.kind == Kind::Chorus, true);
            } else {
                phrase = transposePhrase(motifs_[m], from, to);
                if (pair == 2 && phrase.size() > 2) {
                    // Third time round, the tail of the motif turns another way.
                    auto& tail = phrase[phrase.size() - 1];
                    tail.degree =
                        nearestChordTone(fold(tail.degree + (rng_.below(2) ? 2 : -2)), to[1]);
                }
            }
            const double base = start + pair * 8.0;
            for (const auto& n : phrase) {
                const double len = std::max(0.2, n.length * 0.92);
                const int midi = degreeToMidi(style_, n.degree);
                add(Instrument::Lead, base + n.beat, len, midi, 1.0f);
                if (s.variation > 0) {
                    // A third below, quietly: the return of a section sounds fuller.
                    add(Instrument::Harmony, base + n.beat, len, degreeToMidi(style_, n.degree - 2),
                        0.55f);
                }
            }
        }
    }

    void writeLongMelody(const SectionPlan& s, double start) {
        int degree = 9;
        for (int bar = 0; bar < s.bars; ++bar) {
            const int chord = chordAt(s, bar);
            for (int half = 0; half < 2; ++half) {
                // The first half of a bar only refits the held degree to the new chord; the second
                // tries a step. Since ties go down, over root 0 a step from 9 up to 10 falls back
                // to 9, while one down to 8 goes on to 7.
                degree = nearestChordTone(fold(degree + (half == 0 ? 0 : (rng_.below(2) ? 1 : -1))),
                                          chord);
                add(Instrument::Harmony, start + bar * 4.0 + half * 2.0, 1.8,
                    degreeToMidi(style_, degree), 0.8f);
            }
        }
    }

    void writeBass(const SectionPlan& s, double b0, int chord, int nextChord, int bar) {
        const int root = degreeToMidi(style_, chord) - 24;
        const int fifth = degreeToMidi(style_, chord + 4) - 24;
        switch (s.kind) {
            case Kind::Intro:
                for (int q = 0; q < 4; ++q)
                    add(Instrument::Bass, b0 + q, 0.45, root, q == 0 ? 1.0f : 0.8f);
                break;
            case Kind::Breakdown:
                add(Instrument::Bass, b0, 1.5, root, 1.0f);
                add(Instrument::Bass, b0 + 2.5, 1.2, fifth, 0.8f);
                break;
            case Kind::Verse:
                // Octave bounce in eighths, the classic chip bass.
                for (int e = 0; e < 8; ++e) {
                    const int note = (e % 2 == 0) ? root : root + 12;
                    add(Instrument::Bass, b0 + e * 0.5, 0.4, note, e % 2 == 0 ? 1.0f : 0.75f);
                }
                break;
            case Kind::Chorus: {
                // Walking towards the next chord's root.
                const int third = degreeToMidi(style_, chord + 2) - 24;
                const int next = degreeToMidi(style_, nextChord) - 24;
                // These offsets are semitones, not degrees: a half step below the next root in
                // even bars and a whole step above it in odd ones, so the note may lie outside the
                // scale.
                const int approach = next + ((bar % 2 == 0) ? -1 : 2);
                const int notes[] = {root, root, third, fifth, root + 12, fifth, third, approach};
                for (int e = 0; e < 8; ++e)
                    add(Instrument::Bass, b0 + e * 0.5, 0.42, notes[e], e % 2 == 0 ? 1.0f : 0.8f);
                break;
            }
        }
    }

    void writeArp(const SectionPlan& s, double b0, int chord, int bar) {
        const int tones[] = {chord, chord + 2, chord + 4, chord + 7};
        if (s.kind == Kind::Verse && s.variation == 0) {
            // Off-beat chord stabs leave room for the melody.
            for (int e = 1; e < 8; e += 2) {
                for (int t = 0; t < 3; ++t)
                    add(Instrument::Arp, b0 + e * 0.5, 0.2, degreeToMidi(style_, tones[t]), 0.5f);
            }
            return;
        }
        const bool sixteenths = s.kind != Kind::Intro;
        const int steps = sixteenths ? 16 : 8;
        const double step = 4.0 / steps;
        static const int up[] = {0, 1, 2, 3, 2, 1, 0, 1};
        static const int broken[] = {0, 2, 1, 3, 1, 2, 0, 2};
        const int* pattern = (bar % 2 == 0) ? up : broken;
        for (int i = 0; i < steps; ++i) {
            const int degree = tones[pattern[i % 8]];
            const float v = (i % 4 == 0) ? 0.8f : 0.55f;
            add(Instrument::Arp, b0 + i * step, step * 0.8, degreeToMidi(style_, degree) + 12, v);
        }
    }

    void writeDrums(const SectionPlan& s, double b0, int bar, bool lastBar, int sectionIndex) {
        if (bar == 0 && sectionIndex > 0 && s.kind != Kind::Breakdown)
            add(Instrument::OpenHat, b0, 1.0, 0, 1.0f);
        const bool busy = s.kind == Kind::Chorus || s.variation > 0;
        // Kick.
        if (s.kind == Kind::Breakdown) {
            add(Instrument::Kick, b0, 0.5, 0, 0.8f);
        } else {
            add(Instrument::Kick, b0, 0.5, 0, 1.0f);
            add(Instrument::Kick, b0 + 2.0, 0.5, 0, 0.9f);
            if (busy || bar % 2 == 1) add(Instrument::Kick, b0 + 2.5, 0.5, 0, 0.7f);
            if (s.kind == Kind::Chorus && bar % 2 == 0)
                add(Instrument::Kick, b0 + 1.5, 0.5, 0, 0.6f);
        }
        // Snare on the back beats, a fill into the next section.
        const bool fill = lastBar && s.kind != Kind::Breakdown;
        if (s.kind != Kind::Intro || bar >= 2) {
            add(Instrument::Snare, b0 + 1.0, 0.5, 0, s.kind == Kind::Breakdown ? 0.5f : 1.0f);
            // The fill covers beats 2 to 3.75, so the regular hit on beat 3 gives way to it.
            if (!fill)
                add(Instrument::Snare, b0 + 3.0, 0.5, 0, s.kind == Kind::Breakdown ? 0.5f : 1.0f);
        }
        if (fill) {
            // Variant 0 plays all eight sixteenths, 1 keeps 0, 2, 4, 6 and 7, and 2 leaves out
            // only the second. Loudness climbs from 0.45 to 0.94.
            const int variant = rng_.below(3);
            for (int i = 0; i < 8; ++i) {
                const double at = 2.0 + i * 0.25;
                if (variant == 1 && i % 2 == 1 && i < 6) continue;
                if (variant == 2 && i == 1) continue;
                add(Instrument::Snare, b0 + at, 0.25, 0, 0.45f + 0.07f * i);
            }
        }
        // Hats: eighths, sixteenths when busy, off-beats only in the calm parts.
        const int steps = busy ? 16 : 8;
        for (int i = 0; i < steps; ++i) {
            const double at = i * 4.0 / steps;
            if (fill && at >= 2.0) break;
            const bool offBeat = std::fmod(at, 1.0) != 0.0;
            if ((s.kind == Kind::Intro || s.kind == Kind::Breakdown) && !offBeat) continue;
            // Half-beat positions are the loudest at 0.8, whole beats get 0.55, and the sixteenths
            // between them drop to 0.35.
            const float v = offBeat ? (std::fmod(at, 0.5) != 0.0 ? 0.35f : 0.8f) : 0.55f;
            add(Instrument::HiHat, b0 + at, 0.1, 0, v);
        }
        if (!fill && bar % 4 == 3 && s.kind != Kind::Breakdown)
            add(Instrument::OpenHat, b0 + 3.5, 0.5, 0, 0.5f);
    }

    const SongStyle& style_;
    NoiseSource rng_;
    std::vector<Phrase> motifs_;
    std::vector<std::array<int, 2>> motifChords_;
    std::vector<NoteEvent> events_;
};

}  // namespace

// A new writer for each call starts again from the style's seed, with no state carried over.
std::vector<NoteEvent> composeSong(const SongStyle& style) {
    return SongWriter(style).write();
}

}  // namespace assetgen::audio
