#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace veil::platform {

/// The sound card, or with SDL_AUDIODRIVER=disk a file that records what is played. The mixed
/// frames are queued; the queue is kept a few frames long, so that a slow frame does not crackle.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr float LeadSeconds = 0.06f;   ///< Queued ahead of the card after a gap.
    static constexpr float MaxLagSeconds = 0.3f;  ///< A longer queue is dropped.

    /// The card when there is one; else, with a warning, a device that hears nothing.
    static std::unique_ptr<AudioDevice> Open();

    ~SdlAudioDevice() override;
    int SampleRate() const override { return _sampleRate; }
    void Submit(std::span<const float> stereo) override;

private:
    SdlAudioDevice(std::uint32_t device, int sampleRate);

    std::uint32_t _device;
    int _sampleRate;
    std::vector<float> _silence;
};

}  // namespace veil::platform
