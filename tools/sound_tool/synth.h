#pragma once
// A small synthesiser for the app's sound effects and music loops. A recipe is JSON:
//
//   effect: {"seconds": S, "peakDb": -3, "events": [event, ...]}  ("loop": true for a sound
//           played over and over, such as a brush's: its seam is checked once encoded)
//   music:  {"peakDb": -9, "music": {"bpm": B, "bars": N, "chords": [...],
//                                    "tracks": [track, ...]}}
//
// An event is one sounding voice: {"inst": "sine|triangle|bell|pluck|voice|noise|crackle",
// "at": start s, "dur": s, "freq" or "note", "freqEnd", "attack", "release", "decay",
// "gain", "vibratoHz", "vibratoDepth" (semitones), "vibratoDecay", "lowpass",
// "lowpassEnd", "highpass", "vowel", "vowelEnd", "density"}. Every voice fades in and out
// over its attack and release so nothing clicks.
//
// A music loop is rendered with a tail past its end that is added back onto its start, so
// the last sample flows into the first when the loop repeats.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace joytools {

constexpr int kSampleRate = 44100;

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Renders a recipe to mono samples in [-1, 1], peak-normalised to the recipe's peakDb.
std::vector<float> RenderRecipe(const nlohmann::json& recipe);

// "A4" = 440 Hz; accepts C D E F G A B with # or b and an octave digit.
double NoteFrequency(const std::string& note);

}  // namespace joytools
