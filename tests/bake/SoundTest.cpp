/*
 * Checks the synthesizer and WAV encoder on small sounds made in code, then the effects and music
 * built from the JSON scores in the assets folder. Samples are floats with the channels
 * interleaved, so a frame holds one sample per channel and the tests step through the list by the
 * channel count. The last test feeds in faulty scores and looks for the file and entry in the
 * error.
 */
#include <gtest/gtest.h>

#include "bake/sound/Scores.h"
#include "bake/sound/Wav.h"

namespace veil::bake {
namespace {

const std::filesystem::path Sounds = std::filesystem::path(VEILSKIN_ASSETS) / "sounds";

/// The largest jump between neighbouring frames of one channel, the seam of a loop left out.
float LargestStep(const Sound& sound, int channel) {
    float largest = 0;
    // Starts at the second frame, since a step needs a frame before it. A sound of one frame or
    // none gives 0.
    for (std::size_t f = 1; f < sound.Frames(); ++f) {
        largest = std::max(largest, std::abs(sound.samples[f * sound.channels + channel] -
                                             sound.samples[(f - 1) * sound.channels + channel]));
    }
    return largest;
}

TEST(Synth, WrapsATailRoundALoopAndNeverClips) {
    Sound loop{.channels = 2, .samples = std::vector<float>(SampleRate * 2)};
    const Tone tone{.pitch = 220, .attack = 0.01f, .decay = 0, .hold = 0.2f, .release = 0.01f};
    // Twenty equal tones on the same spot add up, and `Finish` then has to bring the sum to a peak
    // of 0.8.
    for (int i = 0; i < 20; ++i) AddTone(loop, tone, 0.9f, true);
    Finish(loop, 0.8f, true);

    EXPECT_NEAR(loop.Peak(), 0.8f, 1e-4f);
    // The tone starts a tenth of a second before the end, so the start still sounds it.
    const auto loudness = [&](float from, float to) {
        float peak = 0;
        for (auto f = std::size_t(from * SampleRate); f < std::size_t(to * SampleRate); ++f) {
            peak = std::max(peak, std::abs(loop.samples[f * 2]));
        }
        return peak;
    };
    // The tone sounds from 0.9 s to about 1.1 s in a loop of one second, so its tail lands in the
    // first tenth or so. From 0.2 s to 0.85 s nothing may have been written.
    EXPECT_GT(loudness(0, 0.05f), 0.3f);
    EXPECT_EQ(loudness(0.2f, 0.85f), 0.0f);
}

TEST(Synth, WritesSixteenBitWavAtTheBakeRate) {
    const Sound sound{.channels = 2, .samples = {0.5f, -2.0f, 0, 1}};
    const Bytes wav = EncodeWav(sound);
    // A header of 44 bytes, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 2);
    // WAV numbers are stored with the lowest byte first. Byte 22 holds the channel count, 24 the
    // sample rate and 34 the bits per sample.
    EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, SampleRate);
    EXPECT_EQ(wav[34], 16);
    EXPECT_EQ(static_cast<std::int16_t>(wav[46] | wav[47] << 8), -32767);  // clamped
}

TEST(Sounds, EveryEffectIsSoftAndEndsInSilence) {
    const std::vector<std::string> clips = {"01_button_tap_soft",
                                            "02_paint_brush",
                                            "03_pose_change_soft",
                                            "04_water_gun_shot",
                                            "clock_tick_clear_countdown",
                                            "phase_bell_start_two_tone",
                                            "phase_bell_2_rings_soft",
                                            "Win",
                                            "Lose"};
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        const Sound sound = BuildEffect(Entry::Load(Sounds / "effects" / (name + ".json")));
        // More than 20 ms of sound also guarantees that `front` and `back` below have a sample to
        // read.
        ASSERT_GT(sound.Frames(), SampleRate / 50);
        EXPECT_LE(sound.Peak(), 0.9f);
        EXPECT_LT(sound.Frames(), std::size_t(SampleRate * 3));
        // A sound that starts or stops far from zero is heard as a click.
        EXPECT_LT(std::abs(sound.samples.front()), 0.01f);
        EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
    }
}

TEST(Sounds, BothThemesLastHalfAMinuteAndLoopWithoutASeam) {
    for (const std::string name : {"Theme", "Theme2"}) {
        SCOPED_TRACE(name);
        const Sound music = BuildMusic(Entry::Load(Sounds / "music" / (name + ".json")));
        ASSERT_EQ(music.channels, 2);
        EXPECT_GE(music.Frames(), std::size_t(SampleRate * 30));
        EXPECT_LE(music.Peak(), 0.9f);
        for (int c = 0; c < 2; ++c) {
            // Compares the first frame with the last one, which are neighbours when the loop
            // repeats. A jump there of at most half the largest step inside the music does not
            // stand out.
            const float seam =
                std::abs(music.samples[c] - music.samples[music.samples.size() - 2 + c]);
            EXPECT_LE(seam, LargestStep(music, c) * 0.5f);
        }
    }
}

TEST(Sounds, NamesTheFileAndEntryOfAMistake) {
    const struct {
        std::string text;
        std::string named;
        bool music;
    } cases[] = {
        {R"({"tones": [{"note": "H5"}]})", "/tones/0/note", false},
        {R"({"tones": [{"wave": "sine", "sustain": 2}]})", "/tones/0/sustain", false},
        {R"({"tempo": 120, "instruments": {"a": {}}, "form": ["A"],
             "sections": {"A": {"bars": 1, "parts": [{"play": "a", "notes": "C4:3"}]}}})",
         "/sections/A/parts/0/notes", true},
        {R"({"tempo": 120, "instruments": {"a": {}}, "form": ["A"],
             "sections": {"A": {"bars": 1, "parts": [{"play": "b", "notes": "C4:4"}]}}})",
         "/sections/A/parts/0/play", true},
    };
    for (const auto& c : cases) {
        try {
            // The name given here is not opened as a file. It is what the error message has to
            // start its location with.
            const Entry entry = Entry::Parse(c.text, "Sound.json");
            c.music ? BuildMusic(entry) : BuildEffect(entry);
            ADD_FAILURE() << c.named;
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find("Sound.json: " + c.named), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace veil::bake
