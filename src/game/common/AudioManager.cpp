/*
 * Plays the game's sounds through one instance that is found or made on first use. The static
 * calls fetch that instance and pass a clip and its volume to `Play`, or a theme to `PlayMusic`.
 * Effects are dropped while their switch is off, whereas music is muted and runs on. A repeating
 * routine, live while the component is enabled, attaches the tap sound to buttons.
 */
#include "game/common/AudioManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {

AudioManager& AudioManager::Instance() {
    // Tries the cheapest source first: the kept reference, a component in the scene, an object of
    // the right name, and last a new object.
    if (!_instance) _instance = FindComponent<AudioManager>();
    if (!_instance) {
        Object* holder = FindActive(ObjectName);
        if (!holder) holder = &Object::Create(ObjectName);
        _instance = &holder->Add<AudioManager>();
    }
    return *_instance;
}

void AudioManager::OnCreate() {
    // A second copy removes itself before it loads clips or adds sources, so the first one stays
    // in charge.
    if (_instance && _instance.Get() != this) {
        Destroy();
        return;
    }
    _instance = this;
    LoadMissingClips();
    AudioSource* source = Get<AudioSource>();
    if (!source) source = &Owner().Add<AudioSource>();
    source->playOnAwake = false;
    // Lets effects such as button taps sound even while the listener is paused.
    source->ignoreListenerPause = true;
    _src = source;
    if (!FindComponent<AudioListener>()) {
        // Without a listener nothing would be heard, so the main camera gets one, or this object
        // when there is no camera.
        Camera* main = Camera::Main();
        (main ? main->Owner() : Owner()).Add<AudioListener>();
    }
    // With nothing stored the default of 1 applies, so sound starts switched on.
    _musicOn = Use<PlainPrefs>().GetInt(MusicPref, 1) == 1;
    _sfxOn = Use<PlainPrefs>().GetInt(SfxPref, 1) == 1;
}

void AudioManager::LoadMissingClips() {
    const std::pair<Clip*, const char*> clips[] = {
        {&buttonTap, "Sfx/01_button_tap_soft"},
        {&paintStroke, "Sfx/02_paint_brush"},
        {&poseChange, "Sfx/03_pose_change_soft"},
        {&waterGunShot, "Sfx/04_water_gun_shot"},
        {&themeMenu, "Sfx/Theme"},
        {&themeGame, "Sfx/Theme2"},
        {&clockTick, "Sfx/clock_tick_clear_countdown"},
        {&phaseBellStart, "Sfx/phase_bell_start_two_tone"},
        {&phaseBellSeek, "Sfx/phase_bell_2_rings_soft"},
        {&winSfx, "Sfx/Win"},
        {&loseSfx, "Sfx/Lose"},
    };
    for (const auto& [field, path] : clips) {
        // A clip that is already set is kept; only empty fields are loaded.
        if (!*field) *field = LoadResource<AudioClip>(path);
    }
}

void AudioManager::OnEnable() {
    // Repeats because buttons can appear after the first pass.
    if (autoHookButtons) _hook = Every(0.1f, 0.5f, [this] { HookButtons(); });
}

void AudioManager::OnDisable() {
    Stop(_hook);
    _hook = 0;
}

void AudioManager::HookButtons() {
    for (Button* button : FindComponents<Button>(Include::Inactive)) {
        // The id is recorded before the name test, so each button is judged once and never gets a
        // second listener.
        if (!_hooked.insert(button->GetId()).second) continue;
        if (Excluded(button->Owner().name)) continue;
        button->onClick.AddListener(*this, [] { ButtonTap(); });
    }
}

bool AudioManager::Excluded(const std::string& buttonName) const {
    for (const std::string& part : tapExcludeNames) {
        // Any part of the name may match, so "Slot1" also covers "Slot10". An empty entry would
        // match every name and is skipped.
        if (!part.empty() && buttonName.find(part) != std::string::npos) return true;
    }
    return false;
}

void AudioManager::Play(const Clip& clip, float volume) {
    if (!_sfxOn || !clip) return;
    if (!_src) {
        _src = &Owner().Add<AudioSource>();
        _src->playOnAwake = false;
        _src->ignoreListenerPause = true;
    }
    _src->PlayOneShot(clip, Clamp01(volume));
}

void AudioManager::PlayMusic(const Clip& clip) {
    if (!clip) return;
    if (!_music) {
        AudioSource& music = Owner().Add<AudioSource>();
        music.playOnAwake = false;
        music.loop = true;
        _music = &music;
    }
    _music->mute = !_musicOn;
    // Asking for the track that is already playing leaves it running instead of starting it over.
    if (_music->clip == clip && _music->isPlaying()) return;
    _music->clip = clip;
    _music->volume = Clamp01(musicVolume);
    _music->Play();
}

void AudioManager::ButtonTap() {
    AudioManager& a = Instance();
    a.Play(a.buttonTap, a.buttonVolume);
}

void AudioManager::PoseChange() {
    AudioManager& a = Instance();
    a.Play(a.poseChange, a.poseVolume);
}

void AudioManager::WaterGunShot() {
    AudioManager& a = Instance();
    a.Play(a.waterGunShot, a.gunVolume);
}

void AudioManager::PaintStroke() {
    AudioManager& a = Instance();
    const auto now = static_cast<float>(Time().unscaledNow);
    // Unscaled time keeps the gap the same when the game is slowed or paused. The starting value
    // of -99 lets the first stroke through.
    if (now - a._lastPaint < a.paintCooldown) return;
    a._lastPaint = now;
    a.Play(a.paintStroke, a.paintVolume);
}

void AudioManager::PhaseStart() {
    AudioManager& a = Instance();
    a.Play(a.phaseBellStart, a.bellVolume);
}

void AudioManager::PhaseSeek() {
    AudioManager& a = Instance();
    a.Play(a.phaseBellSeek, a.bellVolume);
}

void AudioManager::Win() {
    AudioManager& a = Instance();
    a.Play(a.winSfx, a.resultVolume);
}

void AudioManager::Lose() {
    AudioManager& a = Instance();
    a.Play(a.loseSfx, a.resultVolume);
}

void AudioManager::Countdown(float secondsLeft) {
    AudioManager& a = Instance();
    // Rounding up makes 4.9 and 4.1 both second 5, which ticks once; the next tick comes at 4.0.
    // At zero or below nothing plays.
    const int s = CeilToInt(secondsLeft);
    if (s == a._lastTickSec) return;
    a._lastTickSec = s;
    if (s >= 1 && s <= a.countdownFrom) a.Play(a.clockTick, a.clockVolume);
}

// No second in the ticking range equals -1, so a new countdown can tick even on the second where
// the last one ended.
void AudioManager::ResetCountdown() { Instance()._lastTickSec = -1; }

void AudioManager::MusicMenu() {
    AudioManager& a = Instance();
    a.PlayMusic(a.themeMenu);
}

void AudioManager::MusicGame() {
    AudioManager& a = Instance();
    a.PlayMusic(a.themeGame);
}

void AudioManager::StopMusic() {
    // Uses `Live` because stopping music is no reason to create the service.
    if (AudioManager* a = Live(); a && a->_music) a->_music->Stop();
}

void AudioManager::SetMusicEnabled(bool on) {
    AudioManager& a = Instance();
    a._musicOn = on;
    if (a._music) a._music->mute = !on;
}

void AudioManager::SetSfxEnabled(bool on) { Instance()._sfxOn = on; }

// Before the service exists both switches are reported as on, without creating it.
bool AudioManager::IsMusicOn() { return Live() ? Live()->_musicOn : true; }
bool AudioManager::IsSfxOn() { return Live() ? Live()->_sfxOn : true; }

}  // namespace veil
