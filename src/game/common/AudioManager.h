#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace veil {

/// The game's sound service, reached through static calls: short effects on one source, one
/// looping music track on another, each behind its own switch. It also gives every interface
/// button the soft tap sound, unless the button has sounds of its own.
class AudioManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr const char* ObjectName = "AudioManager";
    static constexpr const char* MusicPref = "set_music";
    static constexpr const char* SfxPref = "set_sound";

    Clip buttonTap;
    Clip paintStroke;
    Clip poseChange;
    Clip waterGunShot;
    float buttonVolume = 0.2f;  ///< 0..1.
    float paintVolume = 0.55f;
    float poseVolume = 0.7f;
    float gunVolume = 0.9f;
    float paintCooldown = 0.1f;  ///< Unscaled seconds between two stroke sounds while dragging.
    Clip themeMenu;
    Clip themeGame;
    float musicVolume = 0.45f;
    Clip clockTick;
    Clip phaseBellStart;
    Clip phaseBellSeek;
    float clockVolume = 0.6f;
    float bellVolume = 0.7f;
    int countdownFrom = 5;  ///< The clock ticks in the last this many whole seconds.
    Clip winSfx;
    Clip loseSfx;
    float resultVolume = 0.8f;
    bool autoHookButtons = true;
    /// Buttons whose name holds one of these keep their own sounds.
    std::vector<std::string> tapExcludeNames{"FireBtn", "Slot1", "Slot2", "Slot3", "Slot4"};

    int ExecutionOrder() const override { return -50; }

    /// Found or made.
    static AudioManager& Instance();
    /// Makes the service exist; called once the first scene has loaded.
    static void Bootstrap() { Instance(); }

    static void ButtonTap();
    static void PoseChange();
    static void WaterGunShot();
    static void PaintStroke();
    static void PhaseStart();
    static void PhaseSeek();
    static void Win();
    static void Lose();
    /// Ticks once a whole second in the last `countdownFrom` seconds.
    static void Countdown(float secondsLeft);
    static void ResetCountdown();
    static void MusicMenu();
    static void MusicGame();
    static void StopMusic();
    static void SetMusicEnabled(bool on);
    static void SetSfxEnabled(bool on);
    static bool IsMusicOn();
    static bool IsSfxOn();

    /// Gives the tap sound to the buttons not seen before.
    void HookButtons();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static AudioManager* Live() { return _instance.Get(); }
    void LoadMissingClips();
    void Play(const Clip& clip, float volume);
    void PlayMusic(const Clip& clip);
    bool Excluded(const std::string& buttonName) const;

    static inline Ref<AudioManager> _instance;
    Ref<AudioSource> _src;
    Ref<AudioSource> _music;
    float _lastPaint = -99;
    int _lastTickSec = -1;
    std::unordered_set<Id> _hooked;
    bool _musicOn = true;
    bool _sfxOn = true;
    RoutineId _hook = 0;
};

}  // namespace veil
