// What a player hears, as the mixer hands it to the sound card: the home and match music, the
// taps, bells and countdown ticks, and the silence that the settings' switches bring.
#include "Road.h"
#include "engine/audio/Audio.h"

namespace veil::playtest {
namespace {

/// A sound card that keeps all it is given.
class Recorder : public AudioDevice {
public:
    static constexpr int Rate = 48000;

    explicit Recorder(std::vector<float>& kept) : _kept(kept) {}
    int SampleRate() const override { return Rate; }
    void Submit(std::span<const float> stereo) override {
        _kept.insert(_kept.end(), stereo.begin(), stereo.end());
    }

private:
    std::vector<float>& _kept;
};

/// What was heard, made before the game that plays into it.
struct Heard {
    std::vector<float> heard;
};

class Sound : public Heard, public Road {
protected:
    Sound()
        : Road({}, {},
               [this](World& world) { world.Provide<Audio>(std::make_unique<Recorder>(heard)); }) {}

    /// Seconds since the start, by what has been played.
    double Now() const { return double(heard.size()) / 2 / Recorder::Rate; }
    /// The loudest sample in a stretch of seconds.
    float Peak(double from, double to) const {
        const auto at = [&](double t) {
            return heard.begin() +
                   std::clamp<std::ptrdiff_t>(std::ptrdiff_t(t * Recorder::Rate) * 2, 0,
                                              std::ptrdiff_t(heard.size()));
        };
        float peak = 0;
        for (auto s = at(from); s < at(to); ++s) peak = std::max(peak, std::abs(*s));
        return peak;
    }
    /// Where sound starts after silence, in seconds.
    std::vector<double> Onsets(double from, double to) const {
        std::vector<double> onsets;
        constexpr double Step = 0.01;
        bool sounding = true;
        for (double t = from; t < to; t += Step) {
            const bool now = Peak(t, t + Step) > 0;
            if (now && !sounding) onsets.push_back(t);
            sounding = now;
        }
        return onsets;
    }
};

TEST_F(Sound, MusicAndEffectsAreHeardUntilTheirSwitchesSilenceThem) {
    Launch();
    Ask("wait 1");
    EXPECT_GT(Peak(Now() - 1, Now()), 0.05f) << "the home music";

    Tap("HomeCanvas/BtnSettings");
    Tap("SettingsCanvas/Popup/TogMusic");
    Ask("wait 0.5");
    const double quiet = Now();
    Ask("wait 1");
    EXPECT_EQ(Peak(quiet, Now()), 0) << "music off leaves the home silent";
    const double tap = Now();
    Tap("SettingsCanvas/Popup/CloseBtn");
    Ask("wait 0.3");
    EXPECT_GT(Peak(tap, Now()), 0.01f) << "the tap is still heard";

    // A hiding round with the music off: its start bell, five ticks at the end of the hiders'
    // grace time, and nothing in between.
    const double road = Now();
    EnterMatch("BtnHide");
    ASSERT_FALSE(HasFatalFailure());
    Ask("wait 0.5");
    const std::vector<double> before = Onsets(road, Now());
    ASSERT_FALSE(before.empty());
    const double bell = before.back();
    Ask(fmt::format("wait {}", bell + 7.5 - Now()));
    const std::vector<double> ticks = Onsets(bell + 0.01, Now());
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t tick = 0; tick < ticks.size(); ++tick) {
        EXPECT_NEAR(ticks[tick] - bell, 3 + double(tick), 0.05) << "tick " << tick + 1;
    }

    // Sound off before the seekers' bell: nothing more is heard, taps included.
    Tap("MatchButtonsCanvas/BtnSettings");
    Tap("SettingsCanvas/Popup/TogSound");
    // The switch's own tap may have started first, and plays to its end.
    const double off = Now() + 0.1;
    Tap("SettingsCanvas/Popup/CloseBtn");
    Ask("wait 2");
    EXPECT_EQ(Peak(off, Now()), 0);
}

}  // namespace
}  // namespace veil::playtest
