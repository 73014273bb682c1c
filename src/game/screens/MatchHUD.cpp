/*
 * Adopts a HUD canvas that already has a ring, or builds one, and then redraws it from the round
 * in every update. The canvas stays hidden unless a round is active, so OnUpdate decides between
 * Hide and Refresh each frame, and both change the active state only when it differs. Bind and
 * Build fill the same references, so Refresh need not know which of them ran.
 */
#include "game/screens/MatchHUD.h"

#include <fmt/format.h>

#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/round/GameModeManager.h"
#include "engine/scene/Find.h"

namespace veil {

namespace {

constexpr Vec2 TopCentre{0.5f, 1};
constexpr float RowY = -54;
/// Units between the ring's edge and the first icon's centre.
constexpr float FirstIconOffset = 24;
constexpr Color TimerColor{0.27f, 0.78f, 0.22f, 1};

// Lights the first count icons, those nearest the ring, so a row shrinks from its outer end. A
// count above the row's length lights the whole row: 10 left with 8 icons shows 8.
void SetIcons(const std::vector<Ref<Image>>& icons, int count) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        const bool on = static_cast<int>(i) < count;
        if (icons[i]->Owner().ActiveSelf() != on) icons[i]->Owner().SetActive(on);
    }
}

}  // namespace

void MatchHUD::OnStart() {
    gmm = FindComponent<GameModeManager>();
    EnsureBuilt();
    Hide();
}

void MatchHUD::EnsureBuilt() {
    if (canvasGO) return;
    if (!font) font = UIFont::Default();
    Object& root = SceneUI::HUDRoot();
    for (Object* child : root.Children()) {
        // A canvas of this name without a ring is not bound; Build then fills it in.
        if (child->name == "MatchHudCanvas" && child->Child("RingTrack")) {
            Bind(*child);
            return;
        }
    }
    Build();
}

void MatchHUD::Bind(Object& canvas) {
    canvasGO = &canvas;
    // Relies on EnsureBuilt having checked that "RingTrack" exists; the other parts are optional
    // and are tested one by one.
    Object& ring = *canvas.Child("RingTrack");
    ringRootRT = ring.Get<RectTransform>();
    if (Object* fill = canvas.Child("RingTrack/RingFill")) ringFillImg = fill->Get<Image>();
    if (Object* timer = canvas.Child("RingTrack/TimerText")) timerText = timer->Get<Text>();
    fugIcons.clear();
    hunIcons.clear();
    const auto collect = [&](const char* prefix, std::vector<Ref<Image>>& icons) {
        for (int i = 0;; ++i) {
            Object* icon = canvas.Child(fmt::format("{}{}", prefix, i));
            // Numbering must start at 0 without gaps: with Fug0, Fug1 and Fug3 the row ends after
            // two icons.
            if (!icon) break;
            icons.emplace_back(icon->Get<Image>());
        }
    };
    collect("Fug", fugIcons);
    collect("Hun", hunIcons);
    canvas.SetActive(false);
}

void MatchHUD::Build() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("MatchHudCanvas", created);
    if (created) {
        UiBuild::MakeOverlayCanvas(canvas, 10, {1920, 1080}, 1);
    } else {
        UiBuild::AcceptPointers(canvas);
    }
    canvasGO = &canvas;

    Object& ring = UiBuild::Child(canvas, "RingTrack");
    ringRootRT = &UiBuild::Place(ring, TopCentre, {0.5f, 0.5f}, {0, RowY}, {ringSize, ringSize});
    Image& track = UiBuild::AddImage(ring, ringTrack);
    track.preserveAspect = true;
    track.raycastTarget = false;

    Object& fillObject = UiBuild::Child(ring, "RingFill");
    UiBuild::Stretch(fillObject);
    Image& fill = UiBuild::AddImage(fillObject, ringFill);
    fill.preserveAspect = true;
    fill.raycastTarget = false;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = Image::FillOrigin::Top;
    fill.fillClockwise = true;
    // Starts as a full ring; Refresh then sets the share given by TimerFraction.
    fill.SetFillAmount(1);
    ringFillImg = &fill;

    Object& timerObject = UiBuild::Child(ring, "TimerText");
    UiBuild::Stretch(timerObject);
    Text& timer = UiBuild::AddText(timerObject, "0", 32, TextAnchor::MiddleCenter, TimerColor);
    timer.font = font;
    timer.fontStyle = FontStyle::Bold;
    timer.raycastTarget = false;
    timer.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    timer.verticalOverflow = Text::VerticalOverflow::Overflow;
    timerText = &timer;

    BuildIcons(canvas, "Fug", -1, fugitiveIcon, fugIcons);
    BuildIcons(canvas, "Hun", 1, hunterIcon, hunIcons);
    canvas.SetActive(false);
}

void MatchHUD::BuildIcons(Object& canvas, const char* prefix, float side,
                          std::shared_ptr<const Sprite> sprite, std::vector<Ref<Image>>& icons) {
    icons.clear();
    for (int i = 0; i < maxPerSide; ++i) {
        Object& icon = UiBuild::Child(canvas, fmt::format("{}{}", prefix, i));
        // Side is -1 for the left row and 1 for the right. With a ring of 84 and a gap of 52, the
        // icon centres lie at 24 + 42 = 66, then 118, then 170 units from the middle.
        const float x = side * (FirstIconOffset + ringSize / 2 + iconGap * i);
        UiBuild::Place(icon, TopCentre, {0.5f, 0.5f}, {x, RowY}, {iconSize, iconSize});
        Image& image = UiBuild::AddImage(icon, sprite);
        image.preserveAspect = true;
        image.raycastTarget = false;
        icons.emplace_back(image);
        icon.SetActive(false);
    }
}

void MatchHUD::OnUpdate(float) {
    if (!gmm || !gmm->RoundActive()) {
        Hide();
        return;
    }
    Refresh();
}

// Uses gmm unchecked, so it may be called only after OnUpdate has tested it.
void MatchHUD::Refresh() {
    Show();
    SetIcons(fugIcons, gmm->FugitivesLeft());
    SetIcons(hunIcons, gmm->HuntersLeft());
    const int s = gmm->TimerSeconds();
    if (ringFillImg) ringFillImg->SetFillAmount(Clamp01(gmm->TimerFraction()));
    if (timerText) timerText->text = fmt::format("{}", s);
    if (ringRootRT) {
        float k = 1;
        // The ring rests at scale 1 outside this range, and also at 0 seconds.
        if (s > 0 && s <= pulseUnderSeconds) {
            const auto t = static_cast<float>(Time().unscaledNow);
            // The sine is mapped to 0..1, so the ring grows but never shrinks below its size: with
            // 0.12 the scale runs from 1 through 1.06 to 1.12. At speed 8 one pulse takes about
            // 0.79 seconds.
            k = 1 + pulseAmount * (0.5f + 0.5f * std::sin(t * pulseSpeed));
        }
        ringRootRT->Owner().SetLocalScale({k, k, 1});
    }
}

void MatchHUD::Show() {
    if (canvasGO && !canvasGO->ActiveSelf()) canvasGO->SetActive(true);
}

void MatchHUD::Hide() {
    if (canvasGO && canvasGO->ActiveSelf()) canvasGO->SetActive(false);
    // A round can end in the middle of a pulse; this puts the ring back to its resting scale.
    if (ringRootRT && ringRootRT->Owner().LocalScale() != Vec3(1)) {
        ringRootRT->Owner().SetLocalScale(Vec3(1));
    }
}

}  // namespace veil
