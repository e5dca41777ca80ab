/*
 * Turns sound files or float samples into clips of interleaved 16-bit samples. Loading looks in
 * the run's shared cache first, then reads the whole file into memory, picks a decoder by
 * extension and hands the decoded samples to one builder that settles channel count, rate and
 * frame count. Clips made from samples in code go through the same builder but never enter the
 * cache.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/audio/audio_state.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"

namespace engine {

namespace {

// The transparent comparator std::less<> lets Load look up a string_view without building a string
// for it.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    return AudioState::Current().clips;
}

struct Decoded {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

int16_t ToPcm(float v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

bool DecodeWavFile(const std::vector<uint8_t>& file, Decoded& out, std::string& error) {
    WavSound wav;
    if (!DecodeWav(file, wav, error)) return false;
    out.samples = std::move(wav.samples);
    out.channels = wav.channels;
    out.frequency = wav.frequency;
    return true;
}

// The decoder reads the file from memory through these.
struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Copies whole items only, like fread, and returns 0 at the end of the data. The subtraction
// cannot wrap because StreamSeek keeps the position between 0 and the size.
size_t StreamRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (m->bytes->size() - m->at) / size);
    std::memcpy(out, m->bytes->data() + m->at, n * size);
    m->at += n * size;
    return n;
}

int StreamSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(m->bytes->size());
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : size;
    // Compares the offset with the room on each side, so an out-of-range sum is never formed. With
    // 100 bytes and the position at 40, SEEK_CUR accepts -40 to 60; landing exactly on the end is
    // allowed.
    if (offset < -base || offset > size - base) return -1;
    m->at = static_cast<size_t>(base + offset);
    return 0;
}

long StreamTell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// Ogg Vorbis through libvorbisfile, linked with the app on every platform.
bool DecodeOgg(const std::vector<uint8_t>& bytes, Decoded& out, std::string& error) {
    OggVorbis_File file;
    MemoryStream stream{&bytes};
    // There is no close callback because the caller owns the bytes. They and the stream must stay
    // in place until ov_clear.
    const ov_callbacks callbacks{StreamRead, StreamSeek, nullptr, StreamTell};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* vi = ov_info(&file, -1);
    int sourceChannels = vi ? vi->channels : 0;
    out.frequency = vi ? static_cast<int>(vi->rate) : 0;
    // Sources with more than two channels keep only their first two.
    out.channels = std::min(sourceChannels, 2);
    bool good = sourceChannels > 0 && out.frequency > 0;
    while (good) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        // A negative count is a decoding error or a gap in the data; either rejects the whole file
        // instead of keeping the part decoded so far.
        if (n < 0) {
            good = false;
            break;
        }
        // The library gives one array per channel and n counts frames, so this loop interleaves
        // them: left 0, right 0, left 1, right 1.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(ToPcm(pcm[c][i]));
    }
    ov_clear(&file);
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
    // The key is the path text exactly as given, so two spellings of one file make two clips.
    // Failures are not stored, so a later call tries the file again.
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;

    Decoded decoded;
    std::string error;
    const std::filesystem::path path =
        Paths::DataFile(relativePath, error).value_or(std::filesystem::path());
    // Lower case makes ".OGG" match too; every other extension goes to the WAV decoder.
    std::string ext = Lower(path.extension().string());
    bool ok = false;
    // An empty path was refused (`error` says why).
    if (auto bytes = path.empty() ? std::nullopt : ReadFileBytes(path, error))
        ok = ext == ".ogg" ? DecodeOgg(*bytes, decoded, error)
                           : DecodeWavFile(*bytes, decoded, error);
    if (!ok) {
        Log::Error("Audio: cannot load clip " + std::string(relativePath) + " (" + error + ")");
        return nullptr;
    }
    if (decoded.samples.empty()) {
        Log::Error("Audio: empty sound data (" + std::string(relativePath) + ")");
        return nullptr;
    }
    auto clip =
        Make(path.stem().string(), std::move(decoded.samples), decoded.channels, decoded.frequency);
    cache.emplace(std::string(relativePath), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    return Make(std::move(name), std::move(pcm), channels, frequency);
}

std::vector<float> AudioClip::Data() const {
    std::vector<float> out(data.size());
    std::transform(data.begin(), data.end(), out.begin(),
                   [](int16_t v) { return v * kSampleScale; });
    return out;
}

// Channels and rate are raised to at least 1 so that later divisions by them hold. An incomplete
// last frame is dropped: 7 samples in 2 channels give 3 frames and 6 stored samples. The count is
// taken before the samples are moved away.
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<int16_t> samples,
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

// Clips still held elsewhere live on through their shared pointers, but the next Load of the same
// path decodes a new, separate clip.
void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace engine
