/*
 * Builds WAV files in memory to check how bytes become clips, then plays clips through a world to
 * check how sources are mixed. The mixing tests share a fixture whose audio device stores what it
 * is given, so a test starts a source, runs the world for some seconds and looks at the last frame
 * stored. Steady tones make the expected level a plain sum of clip level times volume over the
 * playing voices.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

/// A clip holds 16 bits, so a level is heard to within about a step of them.
constexpr float Step = 1.0f / 32768;

/// The bytes of a WAV file: a header for the format, then `data` as it stands.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    std::string bytes;
    // Both writers put the low byte first, as WAV asks, whatever the host's order: 22050 is 0x5622
    // and goes out as 22 56 00 00.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    // This size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36. The samples thus start at byte 44.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    bytes += "data";
    u32(static_cast<std::uint32_t>(data.size()));
    return bytes + data;
}

TEST(AudioClip, ReadsEachSampleFormat) {
    struct Case {
        const char* name;
        int format, bits;
        std::string data;  ///< Two frames of stereo: full scale down, then half up.
    };
    float half = 0.5f, down = -1.0f;
    std::string floats(16, '\0');
    std::memcpy(floats.data(), &down, 4);
    std::memcpy(floats.data() + 4, &down, 4);
    std::memcpy(floats.data() + 8, &half, 4);
    std::memcpy(floats.data() + 12, &half, 4);
    // The lengths are passed because the bytes hold zeros, at which a plain C string would end.
    // 8-bit samples are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5; the wider
    // integers are signed with the low byte first, so 00 40 is 16384 / 32768 = 0.5.
    const Case cases[] = {
        {"8-bit", 1, 8, std::string("\x00\x00\xC0\xC0", 4)},
        {"16-bit", 1, 16, std::string("\x00\x80\x00\x80\x00\x40\x00\x40", 8)},
        {"24-bit", 1, 24, std::string("\x00\x00\x80\x00\x00\x80\x00\x00\x40\x00\x00\x40", 12)},
        {"32-bit", 1, 32, std::string("\0\0\0\x80\0\0\0\x80\0\0\0\x40\0\0\0\x40", 16)},
        {"float", 3, 32, floats},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClip::FromWav(Wav(c.format, 2, 22050, c.bits, c.data), "t");
        ASSERT_EQ(clip->FrameCount(), 2u);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_FLOAT_EQ(clip->Sample(0, 0), -1.0f);
        EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.5f);
    }
}

// A clip keeps 16 bits: floats past full scale must not wrap round to the other side.
TEST(AudioClip, FloatsPastFullScaleAreClippedAndNonFiniteOnesAreSilent) {
    const float values[] = {2.0f, -3.0f, std::nanf(""), 1.0f};
    std::string data(sizeof values, '\0');
    std::memcpy(data.data(), values, sizeof values);
    const auto clip = AudioClip::FromWav(Wav(3, 1, 8000, 32, data), "t");
    ASSERT_EQ(clip->FrameCount(), 4u);
    // The highest 16-bit value is 32767, so full scale up may come back one step short of 1, while
    // -1 is held exactly.
    EXPECT_NEAR(clip->Sample(0, 0), 1.0f, Step);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0.0f);
    EXPECT_NEAR(clip->Sample(3, 0), 1.0f, Step);
}

TEST(AudioClip, RefusesWhatIsNoWavAndKeepsWhatACutFileStillHas) {
    const std::string good = Wav(1, 1, 8000, 16, std::string(200, '\0'));
    // Each entry breaks one thing. The format's fields end at byte 36, so 30 bytes cut into them
    // and 36 keep them whole but leave no data chunk. The twelve bytes for six channels are one
    // full frame, so the channel count alone is at fault.
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"empty", ""},
             {"not RIFF", "RIFX" + good.substr(4)},
             {"cut in the header", good.substr(0, 30)},
             {"no data chunk", good.substr(0, 36)},
             {"compressed", Wav(2, 1, 8000, 4, "ab")},
             {"six channels", Wav(1, 6, 8000, 16, "abcdefghijkl")},
         }) {
        SCOPED_TRACE(name);
        EXPECT_THROW(AudioClip::FromWav(bytes, "t"), DamagedResource);
    }
    // Of the 200 bytes the header promises 51 are left: 25 whole 16-bit frames, and an odd byte
    // that is dropped.
    EXPECT_EQ(AudioClip::FromWav(good.substr(0, 44 + 51), "t")->FrameCount(), 25u);
}

/// Keeps what is played.
class Recorder : public AudioDevice {
public:
    std::vector<float> samples;
    // At this rate a frame lasts a millisecond, so seconds turn into frame counts easily.
    int SampleRate() const override { return 1000; }
    void Submit(std::span<const float> stereo) override {
        // The span is only a view of the samples, so they are copied to outlast the call. Left and
        // right alternate, which puts the last left sample second from the end.
        samples.insert(samples.end(), stereo.begin(), stereo.end());
    }
};

/// A world whose mixer records, with a listener and one source.
class Mixing : public testing::Test {
protected:
    /// A steady level for `seconds` at the recorder's rate, so that each frame is easy to check.
    static std::shared_ptr<AudioClip> Tone(float level, float seconds) {
        // The clip is mono and has the recorder's own rate, so at pitch 1 one clip frame gives one
        // played frame.
        return std::make_shared<AudioClip>("tone", 1000, 1,
                                           std::vector<float>(std::size_t(seconds * 1000), level));
    }
    /// The left channel of the last frame played.
    float Last() const { return recorder.samples.empty() ? 0 : recorder.samples.end()[-2]; }

    // Members are built in the order they are declared, so the world has to come before the
    // recorder, listener and source that need it.
    World world;
    Recorder& recorder = [this]() -> Recorder& {
        auto device = std::make_unique<Recorder>();
        // The reference is taken before the pointer is moved away; from then on the audio system
        // owns the recorder, and the reference holds only while that lives.
        Recorder& kept = *device;
        world.Provide<Audio>(std::move(device));
        return kept;
    }();
    Object& listener = []() -> Object& {
        Object& object = Object::Create("Camera");
        object.Add<AudioListener>();
        return object;
    }();
    AudioSource& source = Object::Create("Speaker").Add<AudioSource>();
};

TEST_F(Mixing, PlaysTheClipForItsLengthAtItsVolume) {
    source.clip = Tone(0.8f, 0.5f);
    source.volume = 0.5f;
    source.Play();
    // The clip has 500 frames: after 250 it is still sounding, and the second run takes the total
    // to 550, past its end.
    world.Run(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(Last(), 0.4f, Step);
    EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
    world.Run(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(Last(), 0.0f);
    // Every frame of the world was played, however long the clip.
    EXPECT_NEAR(double(recorder.samples.size()) / 2, 550, 2);
}

TEST_F(Mixing, OneShotsOverlapAndStopEndsThemAll) {
    source.clip = Tone(0.2f, 5);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Tone(0.3f, 0.1f), 0.5f);
    world.Run(0.05f);
    // The loop gives 0.2 and the one-shot 0.3 * 0.5 = 0.15. The one-shot lasts 0.1 s, so by 0.15 s
    // the loop is alone again.
    EXPECT_NEAR(Last(), 0.35f, Step);
    world.Run(0.1f);
    EXPECT_NEAR(Last(), 0.2f, Step);
    source.PlayOneShot(Tone(0.3f, 1));
    // Play again restarts the clip alone and leaves the one-shots.
    source.Play();
    world.Run(0.05f);
    EXPECT_FLOAT_EQ(Last(), 0.5f);
    source.Stop();
    world.Run(0.05f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(Last(), 0.0f);
}

TEST_F(Mixing, ALoopWrapsAndPitchChangesTheSpeed) {
    source.clip = Tone(0.5f, 0.2f);
    source.loop = true;
    source.pitch = 2;
    source.Play();
    world.Run(0.75f);
    EXPECT_TRUE(source.isPlaying());
    // At double speed 0.75 s covers 1.5 s of clip, which is seven rounds of 0.2 s and 0.1 s into
    // the eighth. With the loop off, that last 0.1 s takes 0.05 s to play.
    EXPECT_NEAR(source.Time(), std::fmod(1.5f, 0.2f), 0.02f);
    source.loop = false;
    world.Run(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Mixing, MutingSilencesWithoutStoppingTheTrack) {
    source.clip = Tone(0.5f, 2);
    source.mute = true;
    source.Play();
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(Last(), 0.0f);
    source.mute = false;
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(Last(), 0.5f);
    // The time includes the 0.5 s spent muted, so the track ran on unheard.
    EXPECT_NEAR(source.Time(), 0.6f, 0.02f);
}

TEST_F(Mixing, APauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource& effects = Object::Create("Effects").Add<AudioSource>();
    effects.ignoreListenerPause = true;
    source.clip = effects.clip = Tone(0.25f, 2);
    source.Play();
    effects.Play();
    world.SetPaused(true);
    world.Run(0.5f);
    // Only the effects are heard. The two sources share one clip, yet each keeps its own place in
    // it.
    EXPECT_FLOAT_EQ(Last(), 0.25f);
    EXPECT_NEAR(source.Time(), 0, 0.02f);
    EXPECT_NEAR(effects.Time(), 0.5f, 0.02f);
    world.SetPaused(false);
    // The listener's pause is a switch apart from the world's, and it holds the source in the same
    // way while the world runs.
    world.Use<Audio>().SetListenerPaused(true);
    world.Run(0.1f);
    EXPECT_NEAR(source.Time(), 0, 0.02f);
    world.Use<Audio>().SetListenerPaused(false);
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(Last(), 0.5f);
}

TEST_F(Mixing, SourcesFollowTheirObjectAndTheListener) {
    source.clip = Tone(0.5f, 2);
    source.Owner().SetActive(false);
    // A source plays its clip whenever it comes to life.
    source.Owner().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.playOnAwake = false;
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    // The capture has to exist before the calls whose messages it counts.
    Log::Capture log;
    source.Play();
    EXPECT_EQ(log.Count("disabled audio source"), 1);
    source.SetEnabled(true);
    // With playOnAwake off, enabling the source starts nothing, so it is played by hand.
    source.Play();
    listener.SetActive(false);
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(Last(), 0.0f);
    // One message covers the whole run, not one for each frame mixed.
    EXPECT_EQ(log.Count("no audio listener"), 1);

    // Destroying the object also frees its playing voice. The source reference is dead from here
    // on.
    source.Owner().DestroyNow();
    EXPECT_EQ(world.Use<Audio>().VoiceCount(), 0u);
}

}  // namespace
}  // namespace veil
