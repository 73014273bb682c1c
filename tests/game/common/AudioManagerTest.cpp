/*
 * Runs the sound service inside a fresh World per test and checks its effects, button taps and
 * music. Static calls go to the one AudioManager instance, whose first AudioSource plays effects,
 * while a second one for music appears on first request. Playing state is read straight from those
 * sources, so clips are assigned before any sound is expected. Time moves only through World::Run,
 * which is why calls made between two runs share one instant.
 */
#include <gtest/gtest.h>

#include "game/common/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace veil {
namespace {

TEST(AudioManager, HooksTheTapOnceAndLeavesButtonsWithTheirOwnSounds) {
    World world;
    Button& plain = Object::Create("BtnPlay").Add<Button>();
    Button& fire = Object::Create("FireBtnBig").Add<Button>();
    Button& slot = Object::Create("slot1").Add<Button>();  // Another case: hooked.
    Object& hidden = Object::Create("HiddenBtn");
    // Switched off before the button is added, so the button is never active and can only be
    // reached by a search that includes inactive objects.
    hidden.SetActive(false);
    Button& inactive = hidden.Add<Button>();

    AudioManager::Bootstrap();
    // The hooking is given time to run rather than expected straight after Bootstrap. The later
    // 0.6 s covers a button made afterwards, and the count of 1 on the first button shows that
    // repeated searches add no second listener.
    world.Run(1.2f);
    EXPECT_EQ(plain.onClick.ListenerCount(), 1);
    EXPECT_EQ(fire.onClick.ListenerCount(), 0);
    EXPECT_EQ(slot.onClick.ListenerCount(), 1);
    EXPECT_EQ(inactive.onClick.ListenerCount(), 1);  // Inactive ones too.

    Button& late = Object::Create("BuiltLater").Add<Button>();
    world.Run(0.6f);
    EXPECT_EQ(late.onClick.ListenerCount(), 1);
    EXPECT_EQ(plain.onClick.ListenerCount(), 1);
}

TEST(AudioManager, ASecondServiceLosesItsComponentAndKeepsItsObject) {
    World world;
    // Asking for the instance first settles which component holds the place, so the one added to
    // the other object is the surplus one.
    AudioManager& first = AudioManager::Instance();
    Object& other = Object::Create("Other");
    other.Add<AudioManager>();
    world.Run(0);
    EXPECT_EQ(other.Get<AudioManager>(), nullptr);
    EXPECT_TRUE(other.Alive());
    EXPECT_EQ(&AudioManager::Instance(), &first);
}

/// A second of a quiet tone: long enough to be still sounding when it is looked at.
std::shared_ptr<const AudioClip> Tone() {
    return std::make_shared<AudioClip>("tone", 1000, 1, std::vector<float>(1000, 0.25f));
}

/// Whether the source sounded since the last look; it is silenced for the next one.
bool Sounded(AudioSource& source) {
    const bool sounding = source.isPlaying();
    // Without the stop, the one-second tone would still be playing at the next look and count as a
    // new sound.
    source.Stop();
    return sounding;
}

TEST(AudioManager, TheClockTicksInTheLastFiveSecondsAndTheSwitchOffStillKeepsCount) {
    World world;
    AudioManager& service = AudioManager::Instance();
    service.clockTick = service.paintStroke = Tone();
    AudioSource& effects = *service.Get<AudioSource>();

    std::vector<int> ticks;
    // Counts in whole tenths so that no rounding error builds up and 50 / 10.0f is exactly 5. The
    // range starts above the last five seconds and runs to -1.0, which also shows that zero and
    // negative times stay silent.
    for (int tenth = 100; tenth >= -10; --tenth) {
        AudioManager::Countdown(tenth / 10.0f);
        if (Sounded(effects)) ticks.push_back(tenth);
    }
    // Each whole second ticks once, as the clock reaches it: 5.0 is the fifth second left.
    EXPECT_EQ(ticks, (std::vector<int>{50, 40, 30, 20, 10}));

    AudioManager::ResetCountdown();
    AudioManager::Countdown(1);
    EXPECT_TRUE(Sounded(effects));
    // Half a second left still belongs to the second that began at 1.0, as times round up to whole
    // seconds, so it has ticked already.
    AudioManager::Countdown(0.5f);
    EXPECT_FALSE(Sounded(effects)) << "a new clock needs its reset to tick for the same second";
    AudioManager::ResetCountdown();
    AudioManager::Countdown(1);
    EXPECT_TRUE(Sounded(effects));

    // Switched off, nothing sounds, but the seconds and the stroke's spacing still count.
    AudioManager::SetSfxEnabled(false);
    AudioManager::ResetCountdown();
    // Counted silently as the third second. Once effects are back on, 2.5 rounds up to 3 as well
    // and therefore makes no sound.
    AudioManager::Countdown(3);
    AudioManager::PaintStroke();
    EXPECT_FALSE(Sounded(effects));
    AudioManager::SetSfxEnabled(true);
    AudioManager::Countdown(2.5f);
    AudioManager::PaintStroke();
    EXPECT_FALSE(Sounded(effects)) << "the same second, and the same stroke, as while off";
    world.Run(0.05f);
    AudioManager::PaintStroke();
    EXPECT_FALSE(Sounded(effects)) << "strokes are spaced by a tenth of a second";
    // Brings the time since the stroke made while switched off to 0.05 + 0.1 = 0.15 s, past the
    // tenth of a second that spaces strokes.
    world.Run(0.1f);
    AudioManager::PaintStroke();
    EXPECT_TRUE(Sounded(effects));
}

TEST(AudioManager, MusicStartsMutedWhenOffAndCarriesOnWhereItIsWhenSwitchedOn) {
    World world;
    AudioManager& service = AudioManager::Instance();
    service.themeMenu = Tone();
    service.themeGame = Tone();
    // Comes before the first music request, so the music source is created with the switch already
    // off: it must play muted rather than not play.
    AudioManager::SetMusicEnabled(false);
    AudioManager::MusicMenu();
    const std::vector<AudioSource*> sources = service.Owner().AllInChildren<AudioSource>();
    ASSERT_EQ(sources.size(), 2u) << "the effects and, made on first use, the music";
    AudioSource& music = *sources[1];
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.mute);
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.45f);

    // Stays well inside the one-second tone, so the looping track cannot wrap round and make its
    // position look like a restart.
    world.Run(0.3f);
    const float into = music.Time();
    EXPECT_GT(into, 0.2f);
    AudioManager::SetMusicEnabled(true);
    AudioManager::MusicMenu();
    EXPECT_FALSE(music.mute);
    EXPECT_FLOAT_EQ(music.Time(), into) << "switching it on does not restart the track";

    AudioManager::MusicGame();
    // A restart by the second request would put the position back to 0, below the 0.1 s checked
    // afterwards.
    world.Run(0.2f);
    AudioManager::MusicGame();
    EXPECT_EQ(music.clip, service.themeGame);
    EXPECT_GT(music.Time(), 0.1f) << "asked for twice, the match music goes on";

    AudioManager::SetSfxEnabled(false);
    EXPECT_FALSE(AudioManager::IsSfxOn());
    EXPECT_TRUE(AudioManager::IsMusicOn());
}

}  // namespace
}  // namespace veil
