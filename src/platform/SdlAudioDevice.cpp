#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace veil::platform {

namespace {

void Quiet(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints its own lines when a machine has no sound card; the one warning below says it all.
void QuietAlsa() {
    // Looked up at run time, so a system without ALSA still starts. The handle is not closed,
    // which keeps the library and its new handler loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&Quiet);
    }
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound device ({}): playing silently", SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    // Only the rate may differ from what was asked; SDL converts the format and channels itself.
    // The rate to report is therefore the one in got.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning("No sound device ({}): playing silently", SDL_GetError());
        // No SdlAudioDevice exists on this path, so its destructor cannot balance the init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>();
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(device, got.freq));
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t device, int sampleRate)
    : _device(device), _sampleRate(sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(std::span<const float> stereo) {
    constexpr std::size_t frameBytes = 2 * sizeof(float);
    // Counted in stereo frames. At 48000 Hz the lead is about 2880 frames, padding starts below
    // 720 and the queue is dropped above 14400. With 500 frames queued, some 2380 of silence go in
    // ahead of the new sound.
    const std::size_t queued = SDL_GetQueuedAudioSize(_device) / frameBytes;
    const auto lead = static_cast<std::size_t>(LeadSeconds * _sampleRate);
    if (queued > static_cast<std::size_t>(MaxLagSeconds * _sampleRate)) {
        SDL_ClearQueuedAudio(_device);
    } else if (queued < lead / 4) {
        // The card ran dry (a slow frame, or the start): a little silence keeps it fed.
        _silence.assign((lead - queued) * 2, 0.0f);
        SDL_QueueAudio(_device, _silence.data(), static_cast<Uint32>(_silence.size() * 4));
    }
    SDL_QueueAudio(_device, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

}  // namespace veil::platform
