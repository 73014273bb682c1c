/*
 * Builds a small overlay of buttons that drive one Animator: two fire triggers and the rest switch
 * a held pose. OnStart finds the animator and builds the overlay, while AuthorUI builds the
 * overlay alone. Clicks on a pose button go through TogglePose, which keeps the pose number in
 * activePose, passes it to the animator and recolours the buttons. The overlay can be built again
 * over existing objects, because each one is looked up by name and laid out only when newly
 * created.
 */
#include "game/player/AnimTester.h"

#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

constexpr int CanvasOrder = 8;
constexpr int Poses = 4;
const Vec2 ButtonSize{200, 70};
constexpr float RowPitch = 78;  ///< A button's height and the gap below it.

}  // namespace

void AnimTester::OnStart() {
    if (Object* root = PlayerRef::ResolveTransform(characterRootName)) anim = root->Get<Animator>();
    // A missing animator is not fatal: the overlay is still built, and the click handlers test
    // anim before using it.
    if (!anim) Log::Warning("[AnimTester] No Animator found on '{}'.", characterRootName);
    if (!font) font = UIFont::Default();
    SceneUI::EnsureEventSystem();
    BuildOverlay();
}

void AnimTester::AuthorUI() {
    if (!font) font = UIFont::Default();
    SceneUI::EnsureEventSystem();
    BuildOverlay();
}

void AnimTester::TogglePose(int n) {
    // Pressing the active pose again returns to 0. With activePose at 2, pressing 2 gives 0 and
    // pressing 3 gives 3, so at most one pose is held.
    activePose = activePose == n ? 0 : n;
    if (anim) anim->SetInteger(PoseHash, activePose);
    RefreshHighlights();
}

void AnimTester::BuildOverlay() {
    // Emptied first so that a second build does not append the same images again, which would
    // break the link between index and pose number.
    poseBtnImgs.clear();
    bool created = false;
    Object& canvas = SceneUI::GetOrCreate("AnimTesterCanvas", nullptr, created);
    if (created) UiBuild::MakeOverlayCanvas(canvas, CanvasOrder, {1080, 1920}, 1);
    UiBuild::AcceptPointers(canvas);

    Object& header = SceneUI::GetOrCreate("Header", &canvas, created);
    if (created) {
        UiBuild::Place(header, {1, 1}, {-20, -90}, {200, 34});
        Text& text = UiBuild::AddText(header, "ANIM TEST", 26, TextAnchor::MiddleCenter,
                                      Color{1, 1, 1, 0.7f});
        text.font = font;
        text.raycastTarget = false;
    }

    for (std::size_t i = 0; i < ActLabels.size(); ++i) {
        const NameId trigger{ActTrigs[i]};
        // The trigger buttons take rows 0 and 1, so pose n goes to row n + 1. Pose 1 is in row 2,
        // at y = -130 - 78 * 2 = -286.
        BuildButton(canvas, std::string("Btn_") + ActLabels[i], ActLabels[i], static_cast<int>(i),
                    Guard(this, [this, trigger] {
                        if (anim) anim->SetTrigger(trigger);
                    }));
    }
    for (int n = 1; n <= Poses; ++n) {
        const std::string label = "Pose " + std::to_string(n);
        poseBtnImgs.emplace_back(&BuildButton(canvas, "Btn_" + label, label, n + 1,
                                              Guard(this, [this, n] { TogglePose(n); })));
    }
    RefreshHighlights();
}

Image& AnimTester::BuildButton(Object& canvas, const std::string& name, const std::string& label,
                               int row, Action onClick) {
    bool created = false;
    Object& object = SceneUI::GetOrCreate(name, &canvas, created);
    Image& image = object.GetOrAdd<Image>();
    Button& button = object.GetOrAdd<Button>();
    button.targetGraphic = &image;
    // A button found from an earlier build may still hold its listener. Two TogglePose calls on
    // one click would cancel each other out.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(std::move(onClick));
    // Only a new button gets its colour, place and caption; an existing one keeps its layout and
    // is just wired up again.
    if (created) {
        image.color = Normal;
        UiBuild::Place(object, {1, 1}, {-20, -130 - RowPitch * static_cast<float>(row)},
                       ButtonSize);
        Object& text = SceneUI::GetOrCreate("L", &object, created);
        Text& caption = UiBuild::AddText(text, label, 30);
        caption.font = font;
        caption.raycastTarget = false;
        UiBuild::Stretch(text);
    }
    return image;
}

void AnimTester::RefreshHighlights() {
    for (std::size_t i = 0; i < poseBtnImgs.size(); ++i) {
        if (poseBtnImgs[i]) {
            // Index i holds pose i + 1, so with activePose at 0 no button is lit.
            poseBtnImgs[i]->color = activePose == static_cast<int>(i) + 1 ? Active : Normal;
        }
    }
}

}  // namespace veil
