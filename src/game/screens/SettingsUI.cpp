/*
 * Builds the settings pop-up on first use, keeps its controls in step with the stored preferences,
 * and applies the choices to audio and rendering. EnsureBuilt finds or makes the elements,
 * collects the switches in `toggles` and wires them by index. LoadState then reads the preferences
 * into the controls and applies them, so it needs the built elements. After that, a touch goes
 * through FlipToggle or StepQuality, which store the new value, redraw the control and apply the
 * effect at once.
 */
#include "game/screens/SettingsUI.h"

#include "game/common/AudioManager.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/screens/HomeUI.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Find.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {

namespace {

constexpr const char* QualityKey = "set_quality";
/// Units between a switch's knob and the track's end.
constexpr float KnobInset = 3;
/// A switch's track width when it has no track.
constexpr float DefaultTrackWidth = 96;

/// One graphics level's row.
struct GraphicsLevel {
    int mipLimit;
    float lodBias;
    QualitySettings::ShadowQuality shadows;
    float shadowDistance;
    int antiAliasing;
    int pixelLights;
    bool softParticles;
    float renderScale;
    int msaa;
    /// Highlights and blended mip levels; Low, for slow devices, draws diffuse light alone and
    /// reads the nearest mip level.
    bool fineShading;
};

// The row index is the stored graphics level, in the order of `QualityNames`. The count of three
// is also written into the clamps in ApplyGraphics and LoadState and the wrap in StepQuality, so a
// new row means changing all of these.
constexpr GraphicsLevel Levels[] = {
    {2, 0.5f, QualitySettings::ShadowQuality::HardOnly, 50, 0, 1, false, 0.6f, 1, false},
    {1, 1.0f, QualitySettings::ShadowQuality::All, 100, 2, 2, true, 0.85f, 2, true},
    {0, 2.0f, QualitySettings::ShadowQuality::All, 150, 4, 4, true, 1.0f, 4, true},
};

// Returns the same text so that the caller can go on to set its horizontal overflow in one
// statement.
Text& StyleText(Text& text, const std::shared_ptr<Font>& font) {
    text.font = font;
    text.lineSpacing = 0.8f;
    text.verticalOverflow = Text::VerticalOverflow::Overflow;
    text.raycastTarget = false;
    return text;
}

}  // namespace

void SettingsUI::ApplyGraphics(int level) {
    // The method is public and static, so it bounds the level itself: -1 gives the first row and 5
    // the last.
    const GraphicsLevel& row = Levels[Clamp(level, 0, 2)];
    QualitySettings& quality = Use<QualitySettings>();
    quality.globalTextureMipmapLimit = row.mipLimit;
    quality.lodBias = row.lodBias;
    quality.maximumLODLevel = 0;
    quality.shadows = row.shadows;
    quality.shadowDistance = row.shadowDistance;
    quality.antiAliasing = row.antiAliasing;
    quality.pixelLightCount = row.pixelLights;
    quality.softParticles = row.softParticles;
    quality.specular = row.fineShading;
    quality.trilinearFiltering = row.fineShading;
    // Render scale and sample count exist only on the pipeline, so they are skipped without one.
    // The shadow distance is written in both places to keep them equal.
    if (RenderPipelineAsset* pipeline = quality.renderPipeline.get()) {
        pipeline->renderScale = row.renderScale;
        pipeline->shadowDistance = row.shadowDistance;
        pipeline->msaaSampleCount = row.msaa;
    }
}

// Loading the state here puts the saved sound and graphics choices into effect even if the player
// never opens the pop-up.
void SettingsUI::OnStart() {
    EnsureBuilt();
    LoadState();
    Hide();
}

void SettingsUI::Show() {
    // Does nothing once the canvas exists, so Show also works before OnStart has run.
    EnsureBuilt();
    LoadState();
    SetActive(canvasGO, true);
}

void SettingsUI::Hide() { SetActive(canvasGO, false); }

void SettingsUI::OnHome() {
    // Without a home screen in the scene, this only closes the pop-up.
    if (HomeUI* home = FindComponent<HomeUI>()) home->GoHome();
    Hide();
}

void SettingsUI::AuthorUI() {
    EnsureBuilt();
    LoadState();
    Hide();
}

// Finds each element by name and makes it if absent. Position, sprite and text are set only on new
// elements, so an authored layout is kept, while buttons and listeners are set up in both cases.
void SettingsUI::EnsureBuilt() {
    if (canvasGO) return;
    if (!font) font = UIFont::Default();
    // Switch appends to this list and the listeners hold indices into it, so a rebuild has to
    // start from an empty one.
    toggles.clear();
    bool created = false;
    Object& canvas = SceneUI::GetOrCreate("SettingsCanvas", &SceneUI::UIRoot(), created);
    if (created) {
        UiBuild::MakeOverlayCanvas(canvas, 52, UiBuild::PopupReference, 1);
    } else {
        UiBuild::AcceptPointers(canvas);
    }
    // Must be set before WireControls, which looks up the stepper arrows through it.
    canvasGO = &canvas;

    Object& dim = SceneUI::GetOrCreate("Dim", &canvas, created);
    if (created) {
        UiBuild::Stretch(dim);
        UiBuild::AddImage(dim, nullptr, {0, 0, 0, 0.6f});
    }
    Object& popup = SceneUI::GetOrCreate("Popup", &canvas, created);
    if (created) {
        UiBuild::Place(popup, C, {0, 0}, {760, 644});
        UiBuild::AddImage(popup, panelSprite);
    }
    Object& title = SceneUI::GetOrCreate("Title", &popup, created);
    if (created) {
        UiBuild::Place(title, C, {20, 258}, {230, 70});
        UiBuild::AddImage(title, titleSprite).preserveAspect = true;
    }
    ButtonImage(popup, "CloseBtn", {1, 1}, {-14, -14}, {62, 65}, closeIcon, true);
    Label(popup, "LblMusic", {-110, 120}, "Music/Ambient");
    Switch(popup, "TogMusic", {192, 120}, AudioManager::MusicPref);
    Label(popup, "LblSound", {-110, 50}, "Sound Effects");
    Switch(popup, "TogSound", {192, 50}, AudioManager::SfxPref);
    Label(popup, "LblGfx", {-110, -20}, "Graphic Quality");
    ButtonImage(popup, "GfxBack", C, {108, -20}, {40, 52}, arrowBack, true);
    Object& value = SceneUI::GetOrCreate("GfxValue", &popup, created);
    if (created) {
        UiBuild::Place(value, C, {192, -20}, {130, 44});
        StyleText(UiBuild::AddText(value, "Text", 26), font).horizontalOverflow =
            Text::HorizontalOverflow::Overflow;
    }
    // Taken from the element whether found or new; it can be null if an authored one has no text,
    // hence the checks before each use.
    qualityLabel = value.Get<Text>();
    ButtonImage(popup, "GfxNext", C, {276, -20}, {40, 52}, arrowNext, true);
    BuildHomeButton(popup);
    WireControls();
    // The pop-up is left hidden after building; Show activates it once the state is loaded.
    canvas.SetActive(false);
}

void SettingsUI::Label(Object& popup, const char* name, Vec2 position, const char* text) {
    bool created = false;
    Object& object = SceneUI::GetOrCreate(name, &popup, created);
    // A found label keeps its authored text and style.
    if (!created) return;
    UiBuild::Place(object, C, position, {330, 46});
    StyleText(UiBuild::AddText(object, text, 28, TextAnchor::MiddleLeft), font).horizontalOverflow =
        Text::HorizontalOverflow::Overflow;
}

// Appends one entry to `toggles` for each call, so the order of calls in EnsureBuilt gives music
// index 0 and sound index 1.
void SettingsUI::Switch(Object& popup, const char* name, Vec2 position, const char* key) {
    bool created = false;
    Object& track = ButtonImage(popup, name, C, position, {96, 42}, toggleTrack, false).Owner();

    Object& knob = SceneUI::GetOrCreate("Knob", &track, created);
    if (created) {
        UiBuild::Place(knob, C, {0, 0}, {40, 40});
        Image& image = UiBuild::AddImage(knob, knobOn);
        // The knob lies over the track, which carries the button, and must let the touch through.
        image.raycastTarget = false;
        image.preserveAspect = true;
    }
    // Finds or makes a label beside the track. "On" hangs by its right edge 8 units outside the
    // track's left end, and "Off" by its left edge 8 units outside the right end. With a track 96
    // wide they span -108 to -56 and 56 to 108 from its centre.
    const auto side = [&](const char* label, Vec2 anchor, Vec2 pivot, float x, TextAnchor align,
                          const Color& color) -> Text* {
        Object& object = SceneUI::GetOrCreate(label, &track, created);
        if (created) {
            UiBuild::Place(object, anchor, pivot, {x, 0}, {52, 40});
            StyleText(UiBuild::AddText(object, label, 22, align, color), font).horizontalOverflow =
                Text::HorizontalOverflow::Overflow;
        }
        return object.Get<Text>();
    };
    Tog tog;
    tog.onLabel = side("On", {0, 0.5f}, {1, 0.5f}, -8, TextAnchor::MiddleRight, Bright);
    tog.offLabel = side("Off", {1, 0.5f}, {0, 0.5f}, 8, TextAnchor::MiddleLeft, Dim);
    tog.track = track.Get<Image>();
    tog.knob = knob.Get<Image>();
    tog.key = key;
    toggles.push_back(tog);
}

Image& SettingsUI::ButtonImage(Object& parent, const char* name, Vec2 anchor, Vec2 position,
                               Vec2 size, std::shared_ptr<const Sprite> sprite,
                               bool preserveAspect) {
    bool created = false;
    Object& object = SceneUI::GetOrCreate(name, &parent, created);
    if (created) {
        UiBuild::Place(object, anchor, position, size);
        UiBuild::AddImage(object, std::move(sprite)).preserveAspect = preserveAspect;
    }
    // A found object may have no image, yet callers rely on the returned reference, so one is
    // added when needed.
    Image& image = object.GetOrAdd<Image>();
    UiBuild::AddButton(object);
    return image;
}

void SettingsUI::BuildHomeButton(Object& popup) {
    ButtonImage(popup, "HomeBtn", C, {135, -195}, {244, 88}, homeBg, false);
    Object& home = *popup.Child("HomeBtn");
    bool created = false;
    // Without an icon sprite no icon is made, rather than a blank square beside the label.
    if (homeIcon) {
        Object& icon = SceneUI::GetOrCreate("Icon", &home, created);
        if (created) {
            UiBuild::Place(icon, C, {-52, 0}, {56, 56});
            Image& image = UiBuild::AddImage(icon, homeIcon);
            image.preserveAspect = true;
            image.raycastTarget = false;
        }
    }
    Object& label = SceneUI::GetOrCreate("Label", &home, created);
    if (created) {
        UiBuild::Place(label, C, {24, 0}, {150, 50});
        StyleText(UiBuild::AddText(label, "Home", 30), font).horizontalOverflow =
            Text::HorizontalOverflow::Overflow;
    }
}

void SettingsUI::WireControls() {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i].track) continue;
        Button& button = toggles[i].track->Owner().GetOrAdd<Button>();
        // Cleared first so that wiring again does not make one touch flip the switch twice.
        button.onClick.RemoveAllListeners();
        // Captures the index rather than a pointer, since entries move in memory when the vector
        // grows.
        button.onClick.AddListener(*this, [this, i] { FlipToggle(i); });
    }
    const std::pair<const char*, int> steps[] = {{"Popup/GfxBack", -1}, {"Popup/GfxNext", 1}};
    for (const auto& [path, dir] : steps) {
        Object* object = canvasGO->Child(path);
        Button* button = object ? object->Get<Button>() : nullptr;
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this, dir] { StepQuality(dir); });
    }
}

void SettingsUI::LoadState() {
    PlainPrefs& prefs = Use<PlainPrefs>();
    for (Tog& tog : toggles) {
        // A missing preference counts as on, and a stored value other than 1 as off.
        tog.on = prefs.GetInt(tog.key, 1) == 1;
        ApplyToggle(tog);
        TellSound(tog);
    }
    // Medium is the default, and a stored value out of range is bounded before it indexes
    // `QualityNames`: 7 becomes 2, "High".
    qualityIndex = Clamp(prefs.GetInt(QualityKey, 1), 0, 2);
    if (qualityLabel) qualityLabel->text = QualityNames[static_cast<std::size_t>(qualityIndex)];
    ApplyGraphics(qualityIndex);
}

// Moves the knob to the side of the label that holds: left for on, right for off. That label is
// drawn bright and the other dim.
void SettingsUI::ApplyToggle(Tog& tog) {
    if (tog.knob) {
        tog.knob->sprite = tog.on ? knobOn : knobOff;
        const float trackWidth =
            tog.track ? tog.track->Owner().GetOrAdd<RectTransform>().LocalRect().Width()
                      : DefaultTrackWidth;
        RectTransform& knob = tog.knob->Owner().GetOrAdd<RectTransform>();
        // Half the track less half the knob and the inset: for a track of 96 and a knob of 40, 48
        // - 20 - 3 = 25, so the knob sits at -25 when on and 25 when off. The widths are read from
        // the rectangles, so authored sizes work too.
        const float d = trackWidth / 2 - knob.LocalRect().Width() / 2 - KnobInset;
        knob.anchoredPosition = {tog.on ? -d : d, 0};
    }
    if (tog.onLabel) tog.onLabel->color = tog.on ? Bright : Dim;
    if (tog.offLabel) tog.offLabel->color = tog.on ? Dim : Bright;
}

void SettingsUI::FlipToggle(std::size_t index) {
    Tog& tog = toggles[index];
    tog.on = !tog.on;
    Use<PlainPrefs>().SetInt(tog.key, tog.on ? 1 : 0);
    ApplyToggle(tog);
    TellSound(tog);
}

void SettingsUI::TellSound(const Tog& tog) {
    // The preference key tells which channel the switch controls; a switch with another key would
    // be stored and drawn but change no sound.
    if (tog.key == AudioManager::MusicPref) AudioManager::SetMusicEnabled(tog.on);
    if (tog.key == AudioManager::SfxPref) AudioManager::SetSfxEnabled(tog.on);
}

void SettingsUI::StepQuality(int dir) {
    // Adding 3 before the second remainder keeps the result from going negative: back from 0 gives
    // -1, then 2, so Low wraps to High. Forward from 2 gives 0.
    qualityIndex = ((qualityIndex + dir) % 3 + 3) % 3;
    Use<PlainPrefs>().SetInt(QualityKey, qualityIndex);
    if (qualityLabel) qualityLabel->text = QualityNames[static_cast<std::size_t>(qualityIndex)];
    ApplyGraphics(qualityIndex);
}

}  // namespace veil
