/*
 * Builds a WAV file in memory: a 44-byte header, then the samples as 16-bit integers.
 */
#include "bake/sound/Wav.h"

namespace veil::bake {
namespace {

// Writes the low byte first, as WAV wants: 36 in 4 bytes becomes 36, 0, 0, 0.
void Put(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutText(Bytes& bytes, const char* text) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(text[i]));
}

}  // namespace

Bytes EncodeWav(const Sound& sound) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    Bytes bytes;
    PutText(bytes, "RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's header, then the samples.
    Put(bytes, 36 + dataSize, 4);
    PutText(bytes, "WAVE");
    PutText(bytes, "fmt ");
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, sound.channels, 2);
    Put(bytes, SampleRate, 4);
    Put(bytes, SampleRate * sound.channels * 2, 4);
    Put(bytes, sound.channels * 2, 2);
    Put(bytes, 16, 2);
    PutText(bytes, "data");
    Put(bytes, dataSize, 4);
    for (const float s : sound.samples) {
        // Scaling by 32767 keeps 1.0 within 16 bits; 32768 would not fit.
        const auto value = static_cast<std::int16_t>(std::lround(Clamp(s, -1.0f, 1.0f) * 32767));
        Put(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace veil::bake
