#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace veil {

/// Plays clips, heard the same everywhere: a looping track or overlapping one-shot effects.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;  ///< What Play plays.
    bool loop = false;
    float volume = 1;  ///< 0 to 1.
    float pitch = 1;   ///< Playback speed; 2 is an octave up.
    /// Keeps playing, silently, so that unmuting carries on where the sound has got to.
    bool mute = false;
    /// Plays `clip` each time the source becomes enabled on an active object.
    bool playOnAwake = true;
    /// Keeps playing while the listener is paused (by the world's pause, say for an ad).
    bool ignoreListenerPause = false;

    ~AudioSource() override;

    /// Plays `clip` from the start, in place of what Play played before.
    void Play();
    /// Plays `sound` once over whatever plays; `volumeScale` multiplies `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale = 1);
    /// Ends the clip and every one-shot.
    void Stop();
    /// Something of this source is sounding, muted or not, one-shots included.
    bool isPlaying() const;
    /// Seconds into `clip`.
    float Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Object& copy) const override;
};

/// Marks the ears of the scene. Without an enabled one on an active object nothing is heard.
class AudioListener : public Component {
protected:
    void CopyTo(Object& copy) const override { copy.Add<AudioListener>(); }
};

}  // namespace veil
