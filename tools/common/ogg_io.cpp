/*
 * Turns 16-bit sound into Ogg Vorbis and back in memory, and measures what the encoding changed.
 * WriteCheckedOgg ties the parts together: it encodes, decodes the result again, compares it with
 * the source and writes files only if no problem is found. Failures travel as a false return with
 * a text in an optional error string. Samples are interleaved throughout, so a sample's neighbour
 * in its own channel lies one channel count further on.
 */
#include "common/ogg_io.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace joytools {
namespace {

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// A page only points into the stream's own buffers, which later calls on the stream reuse, so its
// bytes are copied at once.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The decoder reads the bytes from memory through these.
struct Reader {
    // Borrowed, so the vector must outlive the decoder. The position below stays between 0 and the
    // vector's size, which keeps the subtraction in ReadBytes from wrapping.
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};
size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    if (size == 0) return 0;
    // Counts whole items only, as fread does: with 10 bytes left, size 4 and count 5 this gives 2
    // items, or 8 bytes. At the end it gives 0.
    const size_t n = std::min(count, (r->bytes->size() - r->at) / size);
    std::memcpy(out, r->bytes->data() + r->at, n * size);
    r->at += n * size;
    return n;
}
int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(r->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                  : size;
    // Compares the offset without adding it to base first, so a huge offset cannot overflow. With
    // 100 bytes and SEEK_END, -100 goes to the start, 0 to the end, and 1 is refused with the
    // position unchanged.
    if (offset < -base || offset > size - base) return -1;
    r->at = static_cast<size_t>(base + offset);
    return 0;
}
long TellBytes(void* source) {
    return static_cast<long>(static_cast<Reader*>(source)->at);
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    // The length test comes first, because the subtraction would wrap for a string shorter than
    // the tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// Silence gets a floor of -200 instead of minus infinity, so the difference between two levels
// stays a finite number. An amplitude of 0.5 gives about -6.02.
double Db(double linear) {
    return linear > 0 ? 20.0 * std::log10(linear) : -200.0;
}

// Takes all channels together as one level, on a scale where -32768 is -1. A constant 16384 gives
// 0.5, and an empty sound gives 0.
double RmsOf(const Wav& wav) {
    double sum = 0;
    for (int16_t s : wav.samples) sum += (s / 32768.0) * (s / 32768.0);
    return wav.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(wav.samples.size()));
}

bool EncodeOgg(const Wav& wav, float quality, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (wav.channels < 1 || wav.channels > 2 || wav.sampleRate < 1 || wav.samples.empty())
        return Fail(error, "no sound to encode");
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wav.channels, wav.sampleRate, quality) != 0) {
        // The info was already initialised, so it has to be released on this path too.
        vorbis_info_clear(&info);
        return Fail(error, "the encoder takes no " + std::to_string(wav.sampleRate) + " Hz, " +
                               std::to_string(wav.channels) + "-channel sound at quality " +
                               std::to_string(quality));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial: the same sound gives the same file

    ogg_packet ident, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &ident, &comments, &codebooks);
    ogg_stream_packetin(&stream, &ident);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The headers on pages of their own, so the sound starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Moves everything the encoder has ready through three stages: blocks of sound, then packets,
    // then pages. It has to run after each vorbis_analysis_wrote. Pages come out only once enough
    // data has gathered, so the remainder waits for the flush at the end.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    };
    constexpr size_t kChunk = 4096;  // frames handed to the encoder at a time
    const size_t frames = wav.Frames();
    // The last chunk may be shorter: 10000 frames go in as 4096, 4096 and 1808.
    for (size_t at = 0; at < frames; at += kChunk) {
        const size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        // Splits the interleaved samples into one array per channel, scaled to -1 up to just below
        // 1. In stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < wav.channels; ++c)
                buffer[c][i] = wav.samples[(at + i) * static_cast<size_t>(wav.channels) +
                                           static_cast<size_t>(c)] /
                               32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end: the last page says where the sound stops
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Released in reverse order of dependence: the block uses the dsp state, and that uses the
    // info, which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

// Replaces the contents of out. After damaged data it returns false, and out keeps what was
// decoded up to that point. floatPeak and error may both be null.
bool DecodeOgg(const std::vector<uint8_t>& bytes, Wav& out, double* floatPeak, std::string* error) {
    OggVorbis_File file;
    Reader reader{&bytes};
    // No close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        return Fail(error, "not an Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&file, -1);
    out.sampleRate = info ? static_cast<int>(info->rate) : 0;
    out.channels = info ? info->channels : 0;
    out.samples.clear();
    double peak = 0;
    bool good = out.sampleRate > 0 && out.channels > 0;
    while (good) {
        float** pcm = nullptr;
        int section = 0;
        // Returns frames per channel: 0 at the end, negative for a gap or damage, which fails the
        // whole decode instead of being skipped.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            good = false;
            break;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) {
                const float v = pcm[c][i];
                // Taken before the clamp, because the 16-bit samples cannot show an overshoot: 1.2
                // is stored as 32767 but still counts as a peak of 1.2.
                peak = std::max(peak, static_cast<double>(std::abs(v)));
                out.samples.push_back(
                    static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L)));
            }
    }
    ov_clear(&file);
    if (floatPeak) *floatPeak = peak;
    return good || Fail(error, "damaged Ogg Vorbis data");
}

// Needs matching channels and frame counts to compare sample by sample. Otherwise, or with fewer
// than two frames, it returns with only the counts, levels and peak filled in.
EncodingCheck CompareEncoding(const Wav& source, const Wav& encoded, double encodedPeak) {
    EncodingCheck c;
    c.sourceFrames = source.Frames();
    c.encodedFrames = encoded.Frames();
    c.sourceRmsDb = Db(RmsOf(source));
    c.encodedRmsDb = Db(RmsOf(encoded));
    c.encodedPeak = encodedPeak;
    if (source.channels != encoded.channels || c.sourceFrames != c.encodedFrames ||
        c.sourceFrames < 2)
        return c;
    const size_t n = source.samples.size(), ch = static_cast<size_t>(source.channels);
    auto at = [](const Wav& w, size_t i) { return w.samples[i] / 32768.0; };
    // The step from each sample to the next of its channel, in the source and decoded.
    auto stepError = [&](size_t from, size_t to) {
        return std::abs((at(encoded, to) - at(encoded, from)) -
                        (at(source, to) - at(source, from)));
    };
    for (size_t i = 0; i + ch < n; ++i)
        c.largestStepError = std::max(c.largestStepError, stepError(i, i + ch));
    // The step a loop makes from its last frame back to its first, per channel. With 8 stereo
    // samples, sample 6 is paired with 0 and 7 with 1.
    for (size_t k = 0; k < ch; ++k)
        c.seamStepError = std::max(c.seamStepError, stepError(n - ch + k, k));
    // A fiftieth of a second at each end, in samples: 44100 Hz stereo gives 882 * 2 = 1764. The
    // cap at half the sound keeps the two ends from overlapping, so they hold exactly 2 * edge
    // samples. Below 50 Hz the edge is 0, and the overall error stands in for it.
    const size_t edge = std::min(n / 2, static_cast<size_t>(source.sampleRate / 50) * ch);
    double all = 0, ends = 0;
    for (size_t i = 0; i < n; ++i) {
        const double e = at(encoded, i) - at(source, i);
        all += e * e;
        if (i < edge || i >= n - edge) ends += e * e;
    }
    c.errorDb = Db(std::sqrt(all / static_cast<double>(n)));
    c.edgeErrorDb = edge ? Db(std::sqrt(ends / static_cast<double>(2 * edge))) : c.errorDb;
    return c;
}

// An empty result means that no problem was found; otherwise the findings are joined with
// semicolons.
std::string EncodingProblem(const EncodingCheck& c, bool loop, double rmsToleranceDb) {
    std::ostringstream problem;
    if (c.encodedFrames != c.sourceFrames)
        problem << c.encodedFrames << " frames instead of " << c.sourceFrames << "; ";
    if (std::abs(c.encodedRmsDb - c.sourceRmsDb) > rmsToleranceDb)
        problem << "RMS " << c.encodedRmsDb << " dBFS instead of " << c.sourceRmsDb << "; ";
    if (c.encodedPeak >= 1.0) problem << "clips (peak " << c.encodedPeak << "); ";
    // The seam is judged against the sound's own worst inner step and not a fixed limit, so a
    // noisy sound may have a rougher seam than a quiet one.
    if (loop && c.seamStepError > c.largestStepError)
        problem << "the loop's seam steps " << c.seamStepError << " off the source, more than "
                << c.largestStepError << " anywhere inside; ";
    std::string text = problem.str();
    // Drops the "; " that each finding leaves at its end.
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

// Both files are written only after the checks pass, the reference WAV first. If that fails no Ogg
// file is written, but a failure on the Ogg file leaves the new WAV in place.
bool WriteCheckedOgg(const std::string& oggPath, const std::string& referenceWav, const Wav& wav,
                     bool loop, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!EncodeOgg(wav, kSoundQuality, bytes, &why)) return Fail(error, oggPath + ": " + why);
    Wav decoded;
    double peak = 0;
    if (!DecodeOgg(bytes, decoded, &peak, &why))
        return Fail(error, oggPath + ": the encoding does not decode (" + why + ")");
    why = EncodingProblem(CompareEncoding(wav, decoded, peak), loop);
    if (!why.empty()) return Fail(error, oggPath + ": " + why);
    if (!WriteWav(referenceWav, wav, error)) return false;
    return WriteFile(oggPath, bytes, error);
}

bool ReadSound(const std::string& path, Wav& out, std::string* error) {
    // The ending is compared case-sensitively; any name without ".ogg" is read as WAV.
    if (!EndsWith(path, ".ogg")) return ReadWav(path, out, error);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::string why;
    if (!DecodeOgg(bytes, out, nullptr, &why)) return Fail(error, path + ": " + why);
    return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the one test after it covers failures to open, write and
    // flush alike.
    f.close();
    if (!f) return Fail(error, "cannot write " + path);
    return true;
}

}  // namespace joytools
