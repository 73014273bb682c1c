/*
 * Passes a source's calls on to the world's Audio, which holds the voices, while the source keeps
 * only its settings. Starting a sound needs a running source; stopping and asking also work in a
 * world without an Audio.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

// Voices hold a plain pointer to their source, so none may outlast it.
AudioSource::~AudioSource() {
    // Stopped when disabled; this covers a source whose world is being torn down.
    if (Audio* audio = World::Current().Find<Audio>()) audio->StopAll(*this, true);
}

void AudioSource::Play() {
    if (!Running()) {
        Log::Warning("Can not play a disabled audio source on {}", Owner().name);
        return;
    }
    Audio& audio = Use<Audio>();
    // False leaves the one-shots sounding; only the voice of an earlier Play is replaced.
    audio.StopAll(*this, false);
    audio.Start(*this, clip, 1, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale) {
    if (!Running()) {
        Log::Warning("Can not play a disabled audio source on {}", Owner().name);
        return;
    }
    // A negative scale would turn the wave upside down rather than silence it, so it counts as 0.
    Use<Audio>().Start(*this, std::move(sound), std::max(volumeScale, 0.0f), true);
}

void AudioSource::Stop() {
    if (Audio* audio = World::Current().Find<Audio>()) audio->StopAll(*this, true);
}

bool AudioSource::isPlaying() const {
    const Audio* audio = World::Current().Find<Audio>();
    return audio && audio->Playing(*this);
}

float AudioSource::Time() const {
    const Audio* audio = World::Current().Find<Audio>();
    return audio ? static_cast<float>(audio->Position(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The copy shares the clip and takes the settings, but not the voices now sounding.
void AudioSource::CopyTo(Object& copy) const {
    auto& made = copy.Add<AudioSource>();
    made.clip = clip;
    made.loop = loop;
    made.volume = volume;
    made.pitch = pitch;
    made.mute = mute;
    made.playOnAwake = playOnAwake;
    made.ignoreListenerPause = ignoreListenerPause;
}

}  // namespace veil
