#pragma once
// Ogg Vorbis for the sound tools: the data folder's sounds are encoded once at build time
// (libvorbisenc) and decoded whole when the app loads them (libvorbisfile), so they take a
// tenth of the room of 16-bit WAV files and start as quickly.
#include <cstdint>
#include <string>
#include <vector>

#include "common/wav_io.h"

namespace joytools {

// Variable bit rate at Vorbis quality `quality` (-0.1 to 1; 0.4 is about 64 kbit/s for mono
// 44.1 kHz). The stream's serial number is fixed, so the same samples give the same bytes.
bool EncodeOgg(const Wav& wav, float quality, std::vector<uint8_t>& out,
               std::string* error = nullptr);
// The decoded samples (16-bit, as the app keeps them) and the largest magnitude the decoder
// gave before it was rounded to 16 bits (above 1: the encoding clips).
bool DecodeOgg(const std::vector<uint8_t>& bytes, Wav& out, double* floatPeak = nullptr,
               std::string* error = nullptr);

// How far an encoding is from the samples it was made of: the lengths (frames), the RMS level
// of each in dB and the decoder's peak; for a loop, how far the step from its last sample to
// its first (where it repeats) is off the source's, beside the largest such error between any
// two samples inside the clip, and the coding error at the two ends against the whole clip's.
struct EncodingCheck {
    size_t sourceFrames = 0, encodedFrames = 0;
    double sourceRmsDb = 0, encodedRmsDb = 0;
    double encodedPeak = 0;       // linear, 1 is full scale
    double seamStepError = 0;     // linear
    double largestStepError = 0;  // linear, the largest inside the clip
    double edgeErrorDb = 0;       // RMS of the error over the first and last 20 ms
    double errorDb = 0;           // RMS of the error over the whole clip
};
EncodingCheck CompareEncoding(const Wav& source, const Wav& encoded, double encodedPeak);
// Empty when the encoding keeps the length exactly, the RMS level within `rmsToleranceDb`, no
// sample at or beyond full scale, and (for a loop) a seam no rougher than the inside of the
// clip; otherwise what is wrong.
std::string EncodingProblem(const EncodingCheck& check, bool loop, double rmsToleranceDb = 0.5);

// The data folder's sounds: quality 0.4 keeps the synthesised effects, the music and the
// voices clean (their RMS level within a tenth of a dB) at a tenth of their WAV size.
constexpr float kSoundQuality = 0.4f;
// Encodes `wav` at kSoundQuality, decodes it again and checks it against `wav`
// (EncodingProblem); writes the sound as heard to `referenceWav` (the content tests compare
// the two) and then the encoding to `oggPath`. False, with the reason, when the encoding
// fails the check or a file cannot be written.
bool WriteCheckedOgg(const std::string& oggPath, const std::string& referenceWav, const Wav& wav,
                     bool loop, std::string* error = nullptr);

// Reads a WAV or an Ogg Vorbis file (by its extension), and writes one.
bool ReadSound(const std::string& path, Wav& out, std::string* error = nullptr);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes,
               std::string* error = nullptr);

double Db(double linear);
double RmsOf(const Wav& wav);

}  // namespace joytools
