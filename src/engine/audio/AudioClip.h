#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veil {

/// A sound held whole in memory, such as "Sfx/Win": a resource read from a WAV file. Samples are
/// kept as 16 bits, which is what the baked sounds are and half of what floats would take; the
/// music themes alone would otherwise hold some 25 MB.
class AudioClip {
public:
    static constexpr const char* FileExtension = ".wav";

    /// Reads 8-, 16-, 24- or 32-bit integer PCM or 32-bit float WAV, mono or stereo; the wider
    /// formats keep their top 16 bits. Throws DamagedResource for a file that is not one.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    /// Parses the bytes of a WAV file; `name` is only for messages.
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string name);

    /// `samples` are interleaved, full scale from -32768 to 32767.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    /// `samples` are interleaved, -1 to 1, and rounded to 16 bits.
    AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }  ///< Frames per second.
    int Channels() const { return _channels; }      ///< 1 or 2.
    std::size_t FrameCount() const { return _samples.size() / _channels; }
    double Length() const { return double(FrameCount()) / _sampleRate; }  ///< Seconds.
    /// The sample of a channel at a frame; a mono clip gives the same to both channels.
    float Sample(std::size_t frame, int channel) const {
        return _samples[frame * _channels + (channel < _channels ? channel : 0)] * (1.0f / 32768);
    }
    /// Rounds a sample from -1 to 1 to the 16 bits that a clip keeps.
    static std::int16_t Quantise(float sample);

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<std::int16_t> _samples;
};

}  // namespace veil
