#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/System.h"

namespace veil {

class AudioSource;

/// The world's mixer: plays the sources' voices into the device, one frame's length at a time.
/// Voices advance by real time, so what plays and for how long is the same with any device. Main
/// thread only: the device gets the mix on the main thread too.
class Audio : public System {
public:
    explicit Audio(std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>());
    ~Audio() override;

    /// Pauses every source that does not ignore it; the world's pause does the same.
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }
    bool ListenerPaused() const { return _listenerPaused; }
    AudioDevice& Device() { return *_device; }
    /// Voices sounding now, muted ones included.
    std::size_t VoiceCount() const { return _voices.size(); }

    // For AudioSource.
    void Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
               bool oneShot);
    void StopAll(const AudioSource& source, bool oneShotsToo);
    bool Playing(const AudioSource& source) const;
    double Position(const AudioSource& source) const;

private:
    struct Voice {
        const AudioSource* source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        bool oneShot;
        double position = 0;  ///< Frames into the clip, with the fraction that pitch makes.
    };

    void OnFrameStart(float realDt) override { _frameSeconds = realDt; }
    void OnDraw() override;
    bool Paused(const Voice& voice) const;
    /// Adds the voice into `mix` and moves it on; false once it has ended.
    bool Render(Voice& voice, std::span<float> mix, bool heard) const;

    std::unique_ptr<AudioDevice> _device;
    std::vector<Voice> _voices;
    std::vector<float> _mix;
    float _frameSeconds = 0;
    double _owedFrames = 0;  ///< The part of a device frame that the last frame's length left over.
    bool _listenerPaused = false;
    bool _warnedNoListener = false;
};

}  // namespace veil
