#pragma once

#include <span>

namespace veil {

/// Where the mixed sound goes: a sound card, a file or nowhere. Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Frames per second of the stream that Submit takes.
    virtual int SampleRate() const = 0;
    /// The next stretch of the stream: interleaved stereo, -1 to 1, as long as the frame that was
    /// just played. A device that falls behind or runs ahead makes up for it itself.
    virtual void Submit(std::span<const float> stereo) = 0;
};

/// Hears nothing, so that the game runs the same on a machine without sound.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : _sampleRate(sampleRate) {}
    int SampleRate() const override { return _sampleRate; }
    void Submit(std::span<const float>) override {}

private:
    int _sampleRate;
};

}  // namespace veil
