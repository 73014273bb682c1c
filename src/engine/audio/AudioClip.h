#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veil {

/// A sound held whole in memory, such as "Sfx/Win": a resource read from a WAV file.
class AudioClip {
public:
    static constexpr const char* FileExtension = ".wav";

    /// Reads 8-, 16-, 24- or 32-bit integer PCM or 32-bit float WAV, mono or stereo. Throws
    /// DamagedResource for a file that is not one.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    /// Parses the bytes of a WAV file; `name` is only for messages.
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string name);

    /// `samples` are interleaved, -1 to 1.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }  ///< Frames per second.
    int Channels() const { return _channels; }      ///< 1 or 2.
    std::size_t FrameCount() const { return _samples.size() / _channels; }
    double Length() const { return double(FrameCount()) / _sampleRate; }  ///< Seconds.
    /// The sample of a channel at a frame; a mono clip gives the same to both channels.
    float Sample(std::size_t frame, int channel) const {
        return _samples[frame * _channels + (channel < _channels ? channel : 0)];
    }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
};

}  // namespace veil
