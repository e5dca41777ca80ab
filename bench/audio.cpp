// Loading sounds: what a clip costs the frame that first asks for it, decoded whole from the
// data folder's Ogg Vorbis against the 16-bit WAV it was made of (the build keeps those in
// tools/work/sounds): a short effect, a spoken question, a music loop, and every clip a scene's
// audio manager loads when the first scene is built. Each pair loads the same sound; the
// lengths are checked to agree before timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "bench_run.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"

namespace {

const std::filesystem::path kReference =
    std::filesystem::path(JOY_DATA_DIR_DEFAULT).parent_path() / "tools" / "work";

// The sound files of one kind: the data folder's (Ogg Vorbis) or their references (WAV).
struct Kind {
    std::filesystem::path folder;
    const char* extension;
};
const Kind kOgg{JOY_DATA_DIR_DEFAULT, ".ogg"}, kWav{kReference, ".wav"};

size_t LoadAll(const Kind& kind, const std::vector<std::string>& names) {
    engine::Paths::SetDataFolder(kind.folder);
    engine::AudioClip::ClearCache();
    size_t frames = 0;
    for (const std::string& name : names)
        if (auto clip = engine::AudioClip::Load("sounds/" + name + kind.extension))
            frames += static_cast<size_t>(clip->samples());
    return frames;
}

std::vector<std::string> SceneSounds() {
    std::vector<std::string> names;
    for (const SoundEntry& e : GameContent::Sounds())
        for (const std::string& file : e.clips)
            names.push_back(std::filesystem::path(file).stem().string());
    return names;
}

const std::vector<std::vector<std::string>> kSets = {
    {"ButtonTap"}, {"Voice_Catch_Red_3"}, {"Music_GamePlay"}, SceneSounds()};
const char* const kSetNames[] = {"effect", "voice", "music", "scene"};

void BM_LoadSounds(benchmark::State& state) {
    const BenchState run;
    const auto& names = kSets[static_cast<size_t>(state.range(0))];
    const Kind& kind = state.range(1) ? kWav : kOgg;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const size_t ogg = LoadAll(kOgg, names), wav = LoadAll(kWav, names);
    if (ogg == 0 || ogg != wav) {
        state.SkipWithError("the sounds are missing, or the two kinds differ in length");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(LoadAll(kind, names));
    state.SetLabel(std::string(kSetNames[state.range(0)]) + (state.range(1) ? " wav" : " ogg"));
    engine::AudioClip::ClearCache();
}
BENCHMARK(BM_LoadSounds)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
