#pragma once
// What a grown-up sets in the parents' corner, kept in the preference store (each value has its
// default until it is set, and holds over restarts):
//   "MusicVolume", "EffectsVolume", "VoiceVolume"  floats 0..1, default 1: the volumes of the
//                                                   mixer groups "Music", "Effects" and "Voice"
//   "SpokenWords"   int, default 1: the game says its texts aloud
//   "ColourMarks"   int, default 1: every level colour shows its own mark (for colour-blind
//                   children)
//   "PlayTimeLimit" int minutes, default 0 (no limit); one of 0, 15, 30 and 60
// A stored value out of range (a hand-edited store) reads as the nearest allowed one. Apply
// gives the mixer groups their volumes; the setters apply what they change at once.
#include <array>
#include <string>

#include "engine/core/engine_module.h"

class ParentSettings {
  public:
    enum class Volume { Music, Effects, Voice };
    static constexpr std::array<int, 4> kLimits = {0, 15, 30, 60};

    static float GetVolume(Volume which);
    static void SetVolume(Volume which, float volume);
    static bool SpokenWords();
    static void SetSpokenWords(bool on);
    static bool ColourMarks();
    static void SetColourMarks(bool on);
    static int PlayTimeLimitMinutes();
    static void SetPlayTimeLimitMinutes(int minutes);

    // The mixer group a volume belongs to, and its preference key.
    static const char* GroupName(Volume which);
    static const char* Key(Volume which);
    // Every mixer group at its stored volume.
    static void Apply();
};

// Gives the mixer groups their stored volumes when a run starts and at every scene load.
class ParentSettingsModule : public engine::EngineModule {
  public:
    void Startup() override { ParentSettings::Apply(); }
    void OnSceneLoaded(engine::Scene&) override { ParentSettings::Apply(); }
};
