/*
 * Mixes the playing voices into stereo blocks and submits them to the audio device. Start and
 * StopAll edit the voice list; OnDraw turns the frame time gathered so far into a count of
 * samples, renders the voices that are not paused and drops those that have ended. Voices read
 * volume, pitch, mute and loop from their source at each block, so a source must outlive its
 * voices.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"

namespace veil {

Audio::Audio(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {}

Audio::~Audio() = default;

void Audio::Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                  bool oneShot) {
    // Render relies on this: a clip of length 0 would make its fmod give NaN.
    if (!clip || clip->FrameCount() == 0) return;
    _voices.push_back({&source, std::move(clip), volume, oneShot});
}

void Audio::StopAll(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(_voices, [&](const Voice& voice) {
        return voice.source == &source && (oneShotsToo || !voice.oneShot);
    });
}

bool Audio::Playing(const AudioSource& source) const {
    return std::ranges::any_of(_voices,
                               [&](const Voice& voice) { return voice.source == &source; });
}

// Counted in clip frames, so 22050 frames into a 44100 Hz clip is 0.5 seconds at any pitch.
double Audio::Position(const AudioSource& source) const {
    for (const Voice& voice : _voices) {
        if (voice.source == &source && !voice.oneShot) {
            return voice.position / voice.clip->SampleRate();
        }
    }
    return 0;
}

bool Audio::Paused(const Voice& voice) const {
    return (_listenerPaused || World::Current().Paused()) && !voice.source->ignoreListenerPause;
}

void Audio::OnDraw() {
    // The fraction is carried over so that sound keeps pace with time: 0.0125 s at 44100 Hz wants
    // 551.25 frames, so 551 are mixed and 0.25 is owed.
    const double wanted = double(_frameSeconds) * _device->SampleRate() + _owedFrames;
    const auto frames = static_cast<std::size_t>(wanted);
    _owedFrames = wanted - double(frames);
    _frameSeconds = 0;
    if (frames == 0) return;

    const AudioListener* listener = FindComponent<AudioListener>();
    const bool heard = listener && listener->Enabled();
    if (!heard && !_voices.empty() && !std::exchange(_warnedNoListener, true)) {
        Log::Warning("There is no audio listener in the scene, so nothing is heard");
    }

    _mix.assign(frames * 2, 0.0f);
    // By index, so that the list can shrink as voices end.
    for (std::size_t i = 0; i < _voices.size();) {
        // A paused voice skips Render and so keeps its position. After an erase the index stays,
        // as the next voice has moved into it.
        if (Paused(_voices[i]) || Render(_voices[i], _mix, heard)) {
            ++i;
        } else {
            _voices.erase(_voices.begin() + std::ptrdiff_t(i));
        }
    }
    for (float& sample : _mix) sample = std::clamp(sample, -1.0f, 1.0f);
    _device->Submit(_mix);
}

bool Audio::Render(Voice& voice, std::span<float> mix, bool heard) const {
    const AudioSource& source = *voice.source;
    const AudioClip& clip = *voice.clip;
    const bool loops = source.loop && !voice.oneShot;
    const double length = double(clip.FrameCount());
    const double step = double(clip.SampleRate()) / _device->SampleRate() *
                        std::clamp(double(source.pitch), 0.01, 4.0);
    const float gain =
        heard && !source.mute ? std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale : 0.0f;

    for (std::size_t frame = 0; frame < mix.size() / 2; ++frame) {
        // Keeping the remainder avoids a jump in the loop: at length 100, position 101.5 goes on
        // from 1.5.
        if (voice.position >= length) {
            if (!loops) return false;
            voice.position = std::fmod(voice.position, length);
        }
        if (gain > 0) {
            const auto at = static_cast<std::size_t>(voice.position);
            // The last frame blends towards the first when looping, and otherwise towards itself.
            const std::size_t next = at + 1 < clip.FrameCount() ? at + 1 : (loops ? 0 : at);
            const auto blend = static_cast<float>(voice.position - double(at));
            for (int channel = 0; channel < 2; ++channel) {
                const float a = clip.Sample(at, channel), b = clip.Sample(next, channel);
                mix[frame * 2 + channel] += gain * (a + (b - a) * blend);
            }
        }
        // Advances at zero gain too, so muted or unheard voices still end on time.
        voice.position += step;
    }
    return loops || voice.position < length;
}

}  // namespace veil
