#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/core/engine_context.h"

namespace engine {

namespace {

struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    return EngineContext::Slot<ClipCache>().clips;
}

struct Decoded {
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
};

bool DecodeWav(const std::filesystem::path& path, Decoded& out, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    int channels = std::min<int>(wavFormat.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wavFormat.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.samples.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    out.channels = channels;
    out.frequency = wavFormat.freq;
    return true;
}

// The Vorbis decoder that the sound library brings along, reached at run time.
struct VorbisFile {
    int (*fopen)(const char*, OggVorbis_File*) = nullptr;
    vorbis_info* (*info)(OggVorbis_File*, int) = nullptr;
    long (*readFloat)(OggVorbis_File*, float***, int, int*) = nullptr;
    int (*clear)(OggVorbis_File*) = nullptr;
    bool ok = false;

    VorbisFile() {
        void* lib = SDL_LoadObject("libvorbisfile.so.3");
        if (!lib) return;
        fopen = reinterpret_cast<decltype(fopen)>(SDL_LoadFunction(lib, "ov_fopen"));
        info = reinterpret_cast<decltype(info)>(SDL_LoadFunction(lib, "ov_info"));
        readFloat = reinterpret_cast<decltype(readFloat)>(SDL_LoadFunction(lib, "ov_read_float"));
        clear = reinterpret_cast<decltype(clear)>(SDL_LoadFunction(lib, "ov_clear"));
        ok = fopen && info && readFloat && clear;
    }
};

bool DecodeOgg(const std::filesystem::path& path, Decoded& out, std::string& error) {
    static VorbisFile vorbis;
    if (!vorbis.ok) {
        error = "no Vorbis decoder";
        return false;
    }
    OggVorbis_File file;
    if (vorbis.fopen(path.string().c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* vi = vorbis.info(&file, -1);
    int sourceChannels = vi ? vi->channels : 0;
    out.frequency = vi ? static_cast<int>(vi->rate) : 0;
    out.channels = std::min(sourceChannels, 2);
    bool good = sourceChannels > 0 && out.frequency > 0;
    while (good) {
        float** pcm = nullptr;
        int section = 0;
        long n = vorbis.readFloat(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            good = false;
            break;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    vorbis.clear(&file);
    if (!good) error = "damaged Ogg Vorbis data";
    return good;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relativePath) {
    auto& cache = Cache();
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;

    std::filesystem::path path = Paths::DataFolder() / std::filesystem::path(relativePath);
    Decoded decoded;
    std::string error;
    std::string ext = Lower(path.extension().string());
    bool ok = false;
    if (!std::filesystem::is_regular_file(path))
        error = "no such file";
    else if (ext == ".ogg")
        ok = DecodeOgg(path, decoded, error);
    else
        ok = DecodeWav(path, decoded, error);
    if (!ok) {
        Log::Error("Audio: cannot load clip " + std::string(relativePath) + " (" + error + ")");
        return nullptr;
    }
    auto clip = Create(path.stem().string(), std::move(decoded.samples), decoded.channels,
                       decoded.frequency);
    cache.emplace(std::string(relativePath), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->clipName = std::move(name);
    clip->channelCount = std::max(channels, 1);
    clip->rate = std::max(frequency, 1);
    clip->frameCount = static_cast<int>(samples.size() / static_cast<size_t>(clip->channelCount));
    clip->data = std::move(samples);
    clip->data.resize(static_cast<size_t>(clip->frameCount) * clip->channelCount);
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
