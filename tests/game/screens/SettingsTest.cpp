/*
 * Starts the settings pop-up in a small world and checks that one click reaches several places at
 * once: what the pop-up shows, the stored preferences, and the sound or quality settings that the
 * rest of the game reads. Preferences and ready-made canvas parts have to be in place before
 * `Start`, because the pop-up reads and looks for them while starting. Afterwards the tests work
 * on the pop-up it returns and click by path below its canvas.
 */
#include <gtest/gtest.h>

#include "game/common/AudioManager.h"
#include "game/common/SceneUI.h"
#include "game/screens/SettingsUI.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {
namespace {

struct Settings : testing::Test {
    /// The pop-up as a game scene starts it.
    SettingsUI& Start() {
        SettingsUI& settings = Object::Create("SettingsUI").Add<SettingsUI>();
        // One frame lets the component start; the canvas, labels and switches are used after that.
        world.Run(1.0f / 60);
        return settings;
    }
    static void Click(SettingsUI& settings, const char* path) {
        // The path may go down several levels, such as "Popup/GfxNext". Calling the handlers
        // directly needs no pointer position or layout.
        settings.canvasGO->Child(path)->Get<Button>()->onClick.Invoke();
    }
    PlainPrefs& Prefs() { return world.Use<PlainPrefs>(); }

    World world;
};

TEST_F(Settings, TheLevelStepsRoundAndEachLevelIsAppliedAtOnce) {
    SettingsUI& settings = Start();
    struct Level {
        const char* name;
        int mips;
        float lodBias;
        QualitySettings::ShadowQuality shadows;
        float shadowDistance;
        int antiAliasing, pixelLights;
        bool softParticles;
        float renderScale;
        int msaa;
        bool fineShading;
    };
    using enum QualitySettings::ShadowQuality;
    // From the first start's Medium, forward round to Medium again, then back round.
    const Level medium{"Medium", 1, 1, All, 100, 2, 2, true, 0.85f, 2, true};
    const Level high{"High", 0, 2, All, 150, 4, 4, true, 1, 4, true};
    const Level low{"Low", 2, 0.5f, HardOnly, 50, 0, 1, false, 0.6f, 1, false};
    // The first entry presses nothing and checks the level at the start. Going forward from High
    // to Low and back from Low to High covers the turn at both ends.
    const std::pair<const char*, Level> steps[] = {
        {nullptr, medium},         {"Popup/GfxNext", high}, {"Popup/GfxNext", low},
        {"Popup/GfxNext", medium}, {"Popup/GfxBack", low},  {"Popup/GfxBack", high}};
    const QualitySettings& quality = world.Use<QualitySettings>();
    for (const auto& [button, level] : steps) {
        if (button) Click(settings, button);
        EXPECT_EQ(settings.qualityLabel->text, level.name);
        // A level that was merely applied at the start is not written, so the preference still
        // reads as the fallback -1 until a button is pressed.
        EXPECT_EQ(Prefs().GetInt("set_quality", -1), button ? settings.qualityIndex : -1)
            << "stored only when stepped";
        EXPECT_EQ(quality.globalTextureMipmapLimit, level.mips) << level.name;
        EXPECT_EQ(quality.lodBias, level.lodBias) << level.name;
        EXPECT_EQ(quality.maximumLODLevel, 0) << level.name;
        EXPECT_EQ(quality.shadows, level.shadows) << level.name;
        EXPECT_EQ(quality.shadowDistance, level.shadowDistance) << level.name;
        EXPECT_EQ(quality.antiAliasing, level.antiAliasing) << level.name;
        EXPECT_EQ(quality.pixelLightCount, level.pixelLights) << level.name;
        EXPECT_EQ(quality.softParticles, level.softParticles) << level.name;
        EXPECT_EQ(quality.renderPipeline->renderScale, level.renderScale) << level.name;
        // The shadow distance is kept in two places, the settings and the render pipeline, and
        // both have to change together.
        EXPECT_EQ(quality.renderPipeline->shadowDistance, level.shadowDistance) << level.name;
        // Not the same number as `antiAliasing` in every level: Low has 0 there but 1 sample here.
        EXPECT_EQ(quality.renderPipeline->msaaSampleCount, level.msaa) << level.name;
        EXPECT_EQ(quality.specular, level.fineShading) << level.name;
        EXPECT_EQ(quality.trilinearFiltering, level.fineShading) << level.name;
    }
}

TEST_F(Settings, ASwitchShowsStoresAndTellsTheSoundAtOnce) {
    SettingsUI& settings = Start();
    ASSERT_EQ(settings.toggles.size(), 2u);
    SettingsUI::Tog& music = settings.toggles[0];
    // A function rather than a value, because the knob moves and its position has to be read again
    // after the click.
    const auto knobX = [&] { return music.knob->Owner().Get<RectTransform>()->anchoredPosition.x; };
    EXPECT_TRUE(music.on) << "on at the first start";
    EXPECT_EQ(knobX(), -25) << "the knob on the left";
    EXPECT_EQ(music.onLabel->color, SettingsUI::Bright);
    EXPECT_EQ(music.offLabel->color, SettingsUI::Dim);

    Click(settings, "Popup/TogMusic");
    EXPECT_FALSE(music.on);
    EXPECT_EQ(Prefs().GetInt("set_music", -1), 0);
    // Mirrored about the middle of the track: -25 when on, 25 when off.
    EXPECT_EQ(knobX(), 25);
    EXPECT_EQ(music.knob->sprite, settings.knobOff);
    EXPECT_EQ(music.offLabel->color, SettingsUI::Bright);
    EXPECT_FALSE(AudioManager::IsMusicOn());
    // The click was on the music switch, so the other sound setting must not move with it.
    EXPECT_TRUE(AudioManager::IsSfxOn());
}

TEST_F(Settings, StoredValuesOutsideTheirRangeReadAsOffAndTheNearestLevel) {
    // Any stored number but 1 has to read as off, so 2 does not count as on. The level is limited
    // instead: 7 ends at the highest one.
    Prefs().SetInt("set_music", 2);
    Prefs().SetInt("set_quality", 7);
    SettingsUI& settings = Start();
    EXPECT_FALSE(settings.toggles[0].on);
    EXPECT_FALSE(AudioManager::IsMusicOn());
    // Nothing is stored for this one, so it keeps its starting state, on.
    EXPECT_TRUE(settings.toggles[1].on);
    EXPECT_EQ(settings.qualityLabel->text, "High");
    EXPECT_EQ(world.Use<QualitySettings>().antiAliasing, 4);
}

TEST_F(Settings, AnAuthoredSwitchAndLabelKeepTheirLookAndTheSwitchWorks) {
    // Built with the names the pop-up looks for, before it starts, so that it takes these objects
    // over instead of making its own.
    Object& canvas = Object::Create("SettingsCanvas", &SceneUI::UIRoot());
    Object& popup = Object::Create("Popup", &canvas);
    Object& track = Object::Create("TogMusic", &popup);
    RectTransform& place = track.Add<RectTransform>();
    place.anchoredPosition = {300, 10};
    place.sizeDelta = {140, 60};
    Image& trackImage = track.Add<Image>();
    Object& frame = Object::Create("Frame", &track);
    Image& frameImage = frame.Add<Image>();
    // The button shows its state on the frame, not on the track's own image. With two images
    // present, the checks can tell whether the pop-up mixes them up.
    track.Add<Button>().targetGraphic = &frameImage;
    Object& knob = Object::Create("Knob", &track);
    knob.Add<RectTransform>().sizeDelta = {50, 50};
    knob.Add<Image>();
    // Words unlike the usual ones, so that overwriting them would be seen.
    Object::Create("On", &track).Add<Text>().text = "Yes";
    Object::Create("Off", &track).Add<Text>().text = "No";
    Object& label = Object::Create("LblMusic", &popup);  // the words drawn in a picture
    RectTransform& labelPlace = label.Add<RectTransform>();
    labelPlace.anchoredPosition = {-200, 130};
    label.Add<Image>();

    SettingsUI& settings = Start();
    EXPECT_EQ(labelPlace.anchoredPosition, Vec2(-200, 130));
    EXPECT_EQ(label.Get<Text>(), nullptr) << "a found label gets no text of its own";
    EXPECT_EQ(place.anchoredPosition, Vec2(300, 10));
    EXPECT_EQ(place.sizeDelta, Vec2(140, 60));
    EXPECT_EQ(track.Get<Button>()->targetGraphic.Get(), &frameImage)
        << "the authored button keeps what it shows its state on";
    EXPECT_EQ(settings.toggles[0].track.Get(), &trackImage);
    EXPECT_EQ(track.Child("On")->Get<Text>()->text, "Yes");
    // Worked out from the authored sizes: half the track (140 / 2 = 70), less half the knob (50 /
    // 2 = 25), less a gap of 3 at the edge, gives 42 to the left when on and 42 to the right when
    // off.
    EXPECT_EQ(knob.Get<RectTransform>()->anchoredPosition.x, -(70 - 25 - 3)) << "its own sizes";

    Click(settings, "Popup/TogMusic");
    EXPECT_EQ(Prefs().GetInt("set_music", -1), 0);
    EXPECT_EQ(knob.Get<RectTransform>()->anchoredPosition.x, 70 - 25 - 3);
}

}  // namespace
}  // namespace veil
