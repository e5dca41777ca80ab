/*
 * Turns a JSON recipe into mono float samples, either from a list of single events or as a piece
 * of music built from chords and track patterns. Both ways end in Events that RenderEvent adds
 * into one shared buffer, growing it when a note ends later. Music is then folded back to its loop
 * length, and Normalise comes last, since the peak is known only once all notes are summed. Seeds
 * are handed out in rendering order, so the order of tracks and events affects the noise-based
 * sounds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>

namespace joytools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic noise so that a clean build reproduces every WAV bit for bit.
struct Noise {
    // Xorshift never leaves state zero; the + 1 starts seed 0 at 1 instead, and the multiplier
    // spreads neighbouring seeds far apart.
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Raised-cosine ramps: gentler on the ear than straight lines.
double Ramp(double x) {
    return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// One note or noise. Times are in seconds, frequencies in Hz, vibratoDepth in semitones; zero
// switches decay, vibratoDecay, lowpass and highpass off. The music patterns fill this in by hand
// and bypass ParseEvent, so a pitched note there has to set freqEnd along with freq, or its pitch
// would fall to zero.
struct Event {
    std::string inst = "sine";
    double at = 0, dur = 0.2, freq = 440, freqEnd = 0, attack = 0.01, release = 0.05;
    double decay = 0, gain = 1, vibratoHz = 0, vibratoDepth = 0, vibratoDecay = 0;
    double lowpass = 0, lowpassEnd = 0, highpass = 0, density = 0;
    std::string vowel = "a", vowelEnd;
    uint32_t seed = 1;
};

double NumberOr(const nlohmann::json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw RecipeError(std::string("\"") + key + "\" must be a number");
    return j[key].get<double>();
}

Event ParseEvent(const nlohmann::json& j, uint32_t seed) {
    if (!j.is_object()) throw RecipeError("an event must be an object");
    Event e;
    e.seed = seed;
    e.inst = j.value("inst", std::string("sine"));
    e.at = NumberOr(j, "at", 0);
    e.dur = NumberOr(j, "dur", 0.2);
    if (j.contains("note")) e.freq = NoteFrequency(j["note"].get<std::string>());
    // freq wins over note when both are present, and freqEnd then falls back to whichever was
    // chosen, so an event without freqEnd holds its pitch.
    e.freq = NumberOr(j, "freq", e.freq);
    e.freqEnd = NumberOr(j, "freqEnd", e.freq);
    e.attack = NumberOr(j, "attack", 0.01);
    e.release = NumberOr(j, "release", 0.05);
    e.decay = NumberOr(j, "decay", 0);
    e.gain = NumberOr(j, "gain", 1);
    e.vibratoHz = NumberOr(j, "vibratoHz", 0);
    e.vibratoDepth = NumberOr(j, "vibratoDepth", 0);
    e.vibratoDecay = NumberOr(j, "vibratoDecay", 0);
    e.lowpass = NumberOr(j, "lowpass", 0);
    e.lowpassEnd = NumberOr(j, "lowpassEnd", e.lowpass);
    e.highpass = NumberOr(j, "highpass", 0);
    e.density = NumberOr(j, "density", 200);
    e.vowel = j.value("vowel", std::string("a"));
    e.vowelEnd = j.value("vowelEnd", e.vowel);
    // RenderEvent divides by dur and freq, raises freqEnd / freq to a power and turns at into an
    // unsigned index, hence these limits.
    if (e.dur <= 0 || e.at < 0 || e.freq <= 0 || e.freqEnd <= 0)
        throw RecipeError("an event needs at >= 0, dur > 0 and a positive frequency");
    return e;
}

// Child-like vowel formants (Hz): adult values raised by about a fifth.
struct Formants {
    double f[3];
};
Formants VowelFormants(const std::string& v) {
    if (v == "a") return {{1000, 1450, 3300}};
    if (v == "e") return {{600, 2200, 3200}};
    if (v == "i") return {{380, 2800, 3600}};
    if (v == "o") return {{580, 1000, 3100}};
    if (v == "u") return {{420, 900, 2900}};
    throw RecipeError("unknown vowel \"" + v + "\" (a e i o u)");
}

// A resonance-shaped gain for a harmonic at frequency f.
double FormantGain(const Formants& fm, double f) {
    static constexpr double kWidth[3] = {120, 160, 260};
    static constexpr double kLevel[3] = {1.0, 0.6, 0.25};
    double g = 0;
    for (int i = 0; i < 3; ++i) {
        // Each formant gives its full level at its centre and half of it one width away. For vowel
        // a at 1000 Hz the terms are 1, 0.067 and 0.003, about 1.07 in all.
        const double d = (f - fm.f[i]) / kWidth[i];
        g += kLevel[i] / (1 + d * d);
    }
    return g;
}

// A two-pole state-variable filter, set once per block so sweeps cost little.
struct Svf {
    double low = 0, band = 0, f = 0, q = 0.7;
    void Set(double cutoff) {
        // The cap at a sixth of the sample rate keeps f at or below 2 * sin(pi / 6) = 1, where
        // this filter stays stable; higher cutoffs act as that one.
        f = 2 * std::sin(std::numbers::pi * std::min(cutoff, kSampleRate / 6.0) / kSampleRate);
    }
    double Low(double in) {
        // low moves by the previous band, then band by the new low, so the order matters. The
        // state carries over between samples: each signal needs its own Svf.
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        return low;
    }
};

void RenderEvent(const Event& e, std::vector<float>& out) {
    const size_t start = size_t(std::llround(e.at * kSampleRate));
    const size_t length = size_t(std::llround(e.dur * kSampleRate));
    if (start + length > out.size()) out.resize(start + length, 0.0f);
    // The floors avoid a division by zero in the ramps and the click of an instant start or stop.
    const double attack = std::max(e.attack, 0.002), release = std::max(e.release, 0.005);
    Noise noise(e.seed);
    Svf lowpass, lowpass2;
    double highState = 0;
    double phase = 0;
    double partials[8] = {};
    // Karplus-Strong string for "pluck": a noise burst recirculating through a soft average.
    std::vector<double> string;
    size_t stringPos = 0;
    if (e.inst == "pluck") {
        // The buffer holds one period, 100 samples for 440 Hz at 44.1 kHz. Its length is fixed
        // here, so freqEnd and vibrato have no effect on a pluck.
        string.resize(std::max<size_t>(2, size_t(kSampleRate / e.freq)));
        Svf soften;
        soften.Set(e.freq * 6);
        for (auto& s : string) s = soften.Low(noise.Next());
    }
    std::vector<double> harmonicPhase(48, 0.0);
    const Formants v0 = e.inst == "voice" ? VowelFormants(e.vowel) : Formants{};
    const Formants v1 = e.inst == "voice" ? VowelFormants(e.vowelEnd) : Formants{};

    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / kSampleRate;
        const double u = t / e.dur;
        // The two ramps multiply: with dur 0.2, attack 0.01 and release 0.05 the level is full
        // from 0.01 to 0.15 s. When they overlap in a short event it never gets there.
        double env = Ramp(t / attack) * Ramp((e.dur - t) / release);
        if (e.decay > 0) env *= std::exp(-t / e.decay);
        double vib = e.vibratoDepth * std::sin(kTwoPi * e.vibratoHz * t);
        if (e.vibratoDecay > 0) vib *= std::exp(-t / e.vibratoDecay);
        // The sweep is even in pitch, not in Hz: from 110 to 45 it passes about 70 Hz halfway. A
        // vib of 12 would be an octave.
        const double f = e.freq * std::pow(e.freqEnd / e.freq, u) * std::pow(2.0, vib / 12.0);
        // Summing the steps keeps the wave continuous while f changes, where sin(kTwoPi * f * t)
        // would jump. Wrapping by a full turn does not alter sine and triangle, which use whole
        // multiples of phase.
        phase += kTwoPi * f / kSampleRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        if (i % 32 == 0 && e.lowpass > 0) {
            const double cut = e.lowpass * std::pow(e.lowpassEnd / e.lowpass, u);
            lowpass.Set(cut);
            lowpass2.Set(cut);
        }
        double s = 0;
        if (e.inst == "sine") {
            s = std::sin(phase);
        } else if (e.inst == "triangle") {
            // Only the first odd harmonics: the soft, flute-like side of a triangle.
            s = std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
        } else if (e.inst == "bell") {
            static constexpr double kRatio[4] = {1, 2, 3, 4.2};
            static constexpr double kAmp[4] = {1, 0.35, 0.15, 0.06};
            for (int k = 0; k < 4; ++k) {
                // The ratio 4.2 is not whole, so its phase cannot be derived from the wrapped one;
                // each partial runs its own.
                partials[k] += kTwoPi * f * kRatio[k] / kSampleRate;
                // Together with the decay already in env, partial k fades as exp(-(k + 1) * t /
                // decay), so the top one dies four times as fast as the lowest.
                const double d = e.decay > 0 ? std::exp(-t * k / e.decay) : 1.0;
                s += kAmp[k] * d * std::sin(partials[k]);
            }
        } else if (e.inst == "pluck") {
            const size_t next = (stringPos + 1) % string.size();
            s = string[stringPos];
            // Averaging with the neighbour wears down fast wiggles first: 1 and 1 give 0.996, 1
            // and -1 give 0. So the tone mellows as it fades, even with decay 0.
            string[stringPos] = 0.996 * 0.5 * (string[stringPos] + string[next]);
            stringPos = next;
        } else if (e.inst == "voice") {
            Formants fm;
            const double w = Ramp(u);
            for (int k = 0; k < 3; ++k) fm.f[k] = v0.f[k] + (v1.f[k] - v0.f[k]) * w;
            // Harmonics stop below 5 kHz: 16 of them at 300 Hz, as the 17th would be 5100. The 48
            // phases become the limit for pitches below about 102 Hz.
            for (size_t k = 1; k <= harmonicPhase.size() && k * f < 5000; ++k) {
                harmonicPhase[k - 1] += kTwoPi * f * double(k) / kSampleRate;
                if (harmonicPhase[k - 1] > kTwoPi) harmonicPhase[k - 1] -= kTwoPi;
                s += FormantGain(fm, k * f) / std::pow(double(k), 0.6) *
                     std::sin(harmonicPhase[k - 1]);
            }
            s = s * 0.5 + 0.02 * noise.Next();
        } else if (e.inst == "noise") {
            s = noise.Next();
        } else if (e.inst == "crackle") {
            // Sparse random ticks whose rate thins out over the voice: embers of a firework.
            const double rate = e.density * (1 - 0.8 * u) / kSampleRate;
            // One draw mapped to 0..1 decides whether this sample ticks, a second its height.
            // ParseEvent's default density of 200 gives about 200 ticks a second at the start and
            // 40 at the end.
            s = (noise.Next() * 0.5 + 0.5) < rate ? noise.Next() * 4 : 0;
        } else {
            throw RecipeError("unknown instrument \"" + e.inst + "\"");
        }
        if (e.lowpass > 0) s = lowpass2.Low(lowpass.Low(s));
        if (e.highpass > 0) {
            const double a = std::exp(-kTwoPi * e.highpass / kSampleRate);
            highState = a * highState + (1 - a) * s;
            s -= highState;
        }
        out[start + i] += float(s * env * e.gain);
    }
}

// --- Music ---------------------------------------------------------------------------------

int NoteIndex(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

struct Chord {
    int root = 0;  // semitone 0..11 above C
    bool minor = false;
    bool seventh = false;
    std::vector<int> Tones() const {
        // Tones are semitones above C and are not wrapped: G gives 7, 11, 14, and Midi carries the
        // 14 into the next octave. With a 7 the added step is 10 in a minor chord and 11 in a
        // major one, so C7 is 0, 4, 7, 11.
        std::vector<int> t = {root, root + (minor ? 3 : 4), root + 7};
        if (seventh) t.push_back(root + (minor ? 10 : 11));
        return t;
    }
};

Chord ParseChord(const std::string& s) {
    if (s.empty() || NoteIndex(s[0]) < 0) throw RecipeError("bad chord \"" + s + "\"");
    Chord c;
    size_t i = 1;
    c.root = NoteIndex(s[0]);
    // A flat adds 11 rather than taking 1 so the root stays non-negative: Cb becomes 11, and B#
    // wraps from 12 to 0.
    if (i < s.size() && s[i] == '#')
        c.root += 1, ++i;
    else if (i < s.size() && s[i] == 'b')
        c.root += 11, ++i;
    c.root %= 12;
    if (i < s.size() && s[i] == 'm') c.minor = true, ++i;
    if (i < s.size() && s[i] == '7') c.seventh = true, ++i;
    if (i != s.size()) throw RecipeError("bad chord \"" + s + "\"");
    return c;
}

double Midi(int semitoneFromC, int octave) {
    // MIDI numbering, with C4 = 60 and A4 = 12 * 5 + 9 = 69, the 440 Hz reference.
    const int midi = 12 * (octave + 1) + semitoneFromC;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Each track names a pattern; instruments are fixed per pattern so the recipes stay short.
void RenderTrack(const nlohmann::json& track, const std::vector<Chord>& chords, double beat,
                 int beatsPerBar, int bars, uint32_t& seed, std::vector<float>& out) {
    const std::string pattern = track.value("pattern", std::string());
    const double gain = NumberOr(track, "gain", 0.3);
    const int octave = int(NumberOr(track, "octave", 4));
    const double bar = beat * beatsPerBar;
    auto chordAt = [&](int b) { return chords[size_t(b) % chords.size()]; };
    auto add = [&](Event e) {
        // The counter runs on across tracks, so a note added early reseeds all that follow.
        e.seed = seed++;
        RenderEvent(e, out);
    };
    if (pattern == "pad") {
        for (int b = 0; b < bars; ++b)
            for (int tone : chordAt(b).Tones()) {
                Event e;
                e.inst = "triangle";
                e.at = b * bar;
                e.dur = bar + beat * 0.5;  // overlaps the next chord a little for a smooth change
                e.freq = Midi(tone, octave);
                e.freqEnd = e.freq;
                e.attack = beat * 0.8;
                e.release = beat * 1.2;
                e.gain = gain / 3;
                e.vibratoHz = 4.5;
                e.vibratoDepth = 0.04;
                add(e);
            }
    } else if (pattern == "arp") {
        static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        const int steps = beatsPerBar * 2;
        for (int b = 0; b < bars; ++b) {
            std::vector<int> tones = chordAt(b).Tones();
            // For a triad the octave is index 3, the top of kOrder. A seventh chord has five tones
            // here, so index 3 is the seventh and the octave is not reached.
            tones.push_back(tones[0] + 12);
            for (int s = 0; s < steps; ++s) {
                Event e;
                e.inst = "pluck";
                e.at = b * bar + s * beat / 2;
                e.dur = beat * 1.5;
                e.freq = Midi(tones[size_t(kOrder[s % 8]) % tones.size()], octave);
                e.freqEnd = e.freq;
                e.attack = 0.004;
                e.release = beat * 0.6;
                e.gain = gain;
                add(e);
            }
        }
    } else if (pattern == "bass") {
        for (int b = 0; b < bars; ++b)
            for (int s = 0; s < beatsPerBar; s += 2) {
                Event e;
                e.inst = "sine";
                e.at = b * bar + s * beat;
                e.dur = beat * 1.9;
                const Chord c = chordAt(b);
                // Root on the first beat, fifth on the others, wrapped into the same octave: for G
                // the fifth is (7 + 7) % 12 = 2, the D below.
                e.freq = Midi(s == 0 ? c.root : (c.root + 7) % 12, octave);
                e.freqEnd = e.freq;
                e.attack = 0.02;
                e.release = beat * 0.8;
                e.decay = beat * 2.5;
                e.gain = gain;
                add(e);
            }
    } else if (pattern == "kick") {
        for (int b = 0; b < bars; ++b)
            for (int s = 0; s < beatsPerBar; s += 2) {
                Event e;
                e.inst = "sine";
                e.at = b * bar + s * beat;
                e.dur = 0.25;
                e.freq = 110;
                e.freqEnd = 45;
                e.attack = 0.003;
                e.release = 0.12;
                e.decay = 0.08;
                e.gain = gain;
                add(e);
            }
    } else if (pattern == "shaker") {
        for (int b = 0; b < bars; ++b)
            for (int s = 0; s < beatsPerBar * 2; ++s) {
                Event e;
                e.inst = "noise";
                e.at = b * bar + s * beat / 2;
                e.dur = 0.07;
                e.attack = 0.005;
                e.release = 0.05;
                e.highpass = 5000;
                e.lowpass = 9000;
                e.gain = gain * (s % 2 ? 0.6 : 1.0);
                add(e);
            }
    } else if (pattern == "melody") {
        // "E5:1 G5:0.5 r:0.5 ..." — note or rest, then its length in beats.
        const std::string inst = track.value("inst", std::string("bell"));
        std::istringstream in(track.value("notes", std::string()));
        std::string token;
        double at = 0;
        while (in >> token) {
            const size_t colon = token.find(':');
            if (colon == std::string::npos)
                throw RecipeError("melody token \"" + token + "\" needs :beats");
            const std::string name = token.substr(0, colon);
            // std::stod throws std::invalid_argument, not RecipeError, when no number follows the
            // colon.
            const double beats = std::stod(token.substr(colon + 1));
            if (name != "r") {
                Event e;
                e.inst = inst;
                e.at = at * beat;
                e.dur = beats * beat + (inst == "bell" ? beat : beat * 0.2);
                e.freq = NoteFrequency(name);
                e.freqEnd = e.freq;
                e.attack = inst == "bell" ? 0.005 : 0.04;
                e.release = std::min(beat * 0.5, e.dur / 2);
                e.decay = inst == "bell" ? beat * 1.2 : 0;
                e.vibratoHz = inst == "bell" ? 0 : 5;
                e.vibratoDepth = inst == "bell" ? 0 : 0.08;
                e.gain = gain;
                add(e);
            }
            at += beats;
        }
        // Notes and rests have to fill the loop: 16 bars of 4 need 64 beats, give or take rounding
        // in the lengths. A track without notes fails as well.
        if (std::abs(at - bars * beatsPerBar) > 1e-6) {
            std::ostringstream msg;
            msg << "melody lasts " << at << " beats, the loop " << bars * beatsPerBar;
            throw RecipeError(msg.str());
        }
    } else {
        throw RecipeError("unknown track pattern \"" + pattern + "\"");
    }
}

std::vector<float> RenderMusic(const nlohmann::json& music) {
    const double bpm = NumberOr(music, "bpm", 100);
    const int bars = int(NumberOr(music, "bars", 16));
    const int beatsPerBar = int(NumberOr(music, "beatsPerBar", 4));
    if (bpm <= 0 || bars <= 0 || beatsPerBar <= 0) throw RecipeError("bad tempo or length");
    std::vector<Chord> chords;
    for (const auto& c : music.value("chords", nlohmann::json::array()))
        chords.push_back(ParseChord(c.get<std::string>()));
    if (chords.empty()) throw RecipeError("music needs chords");
    const double beat = 60.0 / bpm;
    const size_t loopLength = size_t(std::llround(bars * beatsPerBar * beat * kSampleRate));
    std::vector<float> out(loopLength, 0.0f);
    uint32_t seed = 7;
    for (const auto& track : music.value("tracks", nlohmann::json::array()))
        RenderTrack(track, chords, beat, beatsPerBar, bars, seed, out);
    // Whatever rings past the end belongs to the start of the next pass.
    for (size_t i = loopLength; i < out.size(); ++i) out[i % loopLength] += out[i];
    // Cut only after the fold, which still reads the tail; its modulo also copes with a tail
    // longer than the loop.
    out.resize(loopLength);
    return out;
}

void Normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak <= 0) throw RecipeError("the recipe renders silence");
    // With peakDb -3 and a peak of 0.5 the scale is 0.708 / 0.5, about 1.416.
    const float scale = float(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s *= scale;
}

}  // namespace

// Unlike a chord root the semitone is not wrapped, so accidentals cross octaves: Cb4 is 60 - 1 =
// 59, the same as B3.
double NoteFrequency(const std::string& note) {
    if (note.size() < 2 || NoteIndex(note[0]) < 0) throw RecipeError("bad note \"" + note + "\"");
    int semitone = NoteIndex(note[0]);
    size_t i = 1;
    if (note[i] == '#')
        semitone += 1, ++i;
    else if (note[i] == 'b')
        semitone -= 1, ++i;
    // The octave digit has to be the last character; testing that first rejects C#, which has
    // none.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
        throw RecipeError("bad note \"" + note + "\"");
    return Midi(semitone, note[i] - '0');
}

std::vector<float> RenderRecipe(const nlohmann::json& recipe) {
    if (!recipe.is_object()) throw RecipeError("a recipe must be a JSON object");
    const double peakDb = NumberOr(recipe, "peakDb", -3);
    if (peakDb > -0.5) throw RecipeError("peakDb must leave headroom (at most -0.5)");
    std::vector<float> out;
    if (recipe.contains("music")) {
        out = RenderMusic(recipe["music"]);
    } else {
        const double seconds = NumberOr(recipe, "seconds", 0);
        // seconds is a minimum: with 1 here, an event at 0.9 lasting 0.2 makes the sound 1.1 s
        // long.
        out.assign(size_t(std::llround(seconds * kSampleRate)), 0.0f);
        uint32_t seed = 1;
        for (const auto& e : recipe.value("events", nlohmann::json::array()))
            RenderEvent(ParseEvent(e, seed++), out);
    }
    Normalise(out, peakDb);
    return out;
}

}  // namespace joytools
