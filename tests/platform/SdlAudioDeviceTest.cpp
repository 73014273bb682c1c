/*
 * Opens the real audio device with SDL drivers picked through an environment variable, so no sound
 * card is needed. One test plays a steady tone, lets SDL write it to a file and counts the samples
 * that arrive; the other names a driver that does not exist and expects a silent device. The
 * variable has to be set before `Open`.
 */
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/SdlAudioDevice.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil::platform {
namespace {

// SDL's disk driver writes what the card would play to a file, as fast as a card would.
TEST(SdlAudioDevice, WhatThePlayerHearsReachesTheCard) {
    // The process id keeps test runs at the same time from writing to one file.
    const auto file =
        std::filesystem::temp_directory_path() / fmt::format("veilskin-sound-{}.raw", getpid());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // This block ends before the file is read, so the world and the device it holds are gone
        // by then.
        World world;
        auto device = SdlAudioDevice::Open();
        ASSERT_EQ(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
        world.Provide<Audio>(std::move(device));
        Object::Create("Ears").Add<AudioListener>();
        auto& source = Object::Create("Speaker").Add<AudioSource>();
        // 24000 samples at 48000 a second last half a second. 0.25 is exact in binary, so the
        // recording can be searched for that very value.
        source.clip =
            std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(24000, 0.25f));
        source.Play();
        for (int frame = 0; frame < 30; ++frame) {
            world.Step(1.0f / 60);
            // The driver works in real time, so the 30 frames must also take about half a second
            // by the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Leaves time for sound that is still queued to reach the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    unsetenv("SDL_AUDIODRIVER");
    const std::optional<std::string> recorded = ReadFile(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(recorded);
    std::vector<float> samples(recorded->size() / sizeof(float));
    std::memcpy(samples.data(), recorded->data(), samples.size() * sizeof(float));
    const auto loud = std::ranges::count_if(samples, [](float s) { return s == 0.25f; });
    // Half a second of the tone on both channels at most; a busy machine may drop a little.
    EXPECT_GT(loud, 10000);
    // 24000 samples on two channels make 48000.
    EXPECT_LE(loud, 48000);
}

TEST(SdlAudioDevice, WithoutACardTheGamePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    Log::Capture log;
    const auto device = SdlAudioDevice::Open();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(log.Count("playing silently"), 1);
}

}  // namespace
}  // namespace veil::platform
