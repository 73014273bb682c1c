#include "scenes/sample/Builders.h"
#include "scenes/sample/MatchLayout.h"
#include "game/common/GameController.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "game/paint/PanelFit.h"
#include "game/paint/PoseSelectorUI.h"
#include "game/paint/VeilskinPaint.h"
#include "engine/store/PlainPrefs.h"

namespace veil::scenes::sample {

namespace {

using UiBuild::AddImage;
using UiBuild::LoadSprite;

/// The pose panel and both gates lie on a landscape canvas, above the match controls and below
/// the pop-ups.
constexpr int PaintControlsOrder = 12;

/// The picker panel is built on a portrait canvas that is matched to the screen's height too.
constexpr Vec2 Portrait{1080, 1920};

/// The figures whose pose pictures the panel shows, in the character choice's order.
const char* const Figures[] = {"Vuzo", "Vavi"};

/// The picker panel's top left corner from the screen's, in units of its portrait canvas.
constexpr Vec2 PanelCorner = layout::PaintPanelCorner * (Portrait.y / layout::Landscape.y);

// Small enough that, left of the right-hand buttons, the panel ends before the body even at 4:3.
constexpr float SlotSize = 128;  ///< Canvas units.
constexpr float SlotGap = 12;
constexpr float PanelPad = 22;
constexpr float TitleHeight = 78;

Object& Element(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                Vec2 size) {
    Object& object = Object::Create(name, &parent);
    UiBuild::Place(object, anchor, pivot, position, size);
    return object;
}

/// A round button on the right edge that opens and closes a panel.
Button& GateButton(Object& canvas, const std::string& name, const std::string& sprite,
                   float fromTop) {
    Object& gate =
        Element(canvas, name, {1, 1}, {0.5f, 0.5f}, {layout::RightColumn, -fromTop}, {140, 140});
    AddImage(gate, LoadSprite(sprite)).preserveAspect = true;
    return UiBuild::AddButton(gate);
}

/// The picker panel's frame and buttons, placed as the paint component would place them, so
/// that the scene can bind them; the component builds the rest inside.
void BuildPickerButtons(VeilskinPaint& paint) {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("VeilskinPaintCanvas", created);
    Canvas& surface = UiBuild::MakeOverlayCanvas(canvas, 0, Portrait, 1);
    surface.sortingOrder = 0;
    Object& panel =
        Element(canvas, "PickerPanel", {0, 1}, {0, 1}, {PanelCorner.x, -PanelCorner.y}, {860, 520});
    panel.SetLocalScale(Vec3(Clamp(paint.panelScale, 0.5f, 3.0f)));
    // A narrower screen than 16:9 would bring the panel over the body.
    panel.Add<PanelFit>();
    const Ref<VeilskinPaint> owner = &paint;
    const auto button = [&](const char* name, Vec2 at, Vec2 size, Action press) {
        Object& object = Element(panel, name, {0, 1}, {0, 1}, {at.x, -at.y}, size);
        AddImage(object, nullptr);
        UiBuild::AddButton(object).onClick.AddPersistent(paint, std::move(press));
    };
    button("CloseBtn", {796, 6}, {58, 58}, [owner] { owner->CloseDrawing(); });
    button("EyeBtn", {22, 340}, {150, 62}, [owner] { owner->ToggleEyedrop(); });
    button("EraseBtn", {182, 340}, {150, 62}, [owner] { owner->ToggleErase(); });
}

void BuildPaintComponent(Object& canvas) {
    VeilskinPaint& paint = Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    // A little smaller than the default, so that at 16:9 the panel ends before the body.
    paint.panelScale = 1.3f;
    // Splats that clear the body and can be seen flying from the brush.
    paint.goopEmitCount = 4;
    paint.goopSpraySpeed = 9;
    // Large enough to read at a glance, and left of the gate buttons on the right edge.
    paint.loupeSize = 420;
    paint.loupePos = {-440, 120};
    paint.gateOnSprite = LoadSprite("PaintGateOn");
    paint.gateOffSprite = LoadSprite("PaintGateOff");
    paint.pickerIcon = LoadSprite("PickerIcon");
    paint.eraserIcon = LoadSprite("EraserIcon");
    paint.paintIcon = LoadSprite("PaintIcon");
    paint.sizeTrackSprite = LoadSprite("SizeTrack");
    paint.sizeFillSprite = LoadSprite("SizeFill");
    paint.sizeHandleSprite = LoadSprite("SizeHandle");
    paint.sizeDotSprite = LoadSprite("SizeDot");
    paint.sizeRingSprite = LoadSprite("SizeRing");
    paint.brushIconSprite = LoadSprite("BrushIcon");
    paint.pickBgSprite = LoadSprite("PickBg");
    paint.noPickBgSprite = LoadSprite("NoPickBg");
    paint.closeIcon = LoadSprite("CloseIcon");

    Button& gate = GateButton(canvas, "PaintGateButton", "PaintGateOff", layout::PaintGateFromTop);
    gate.onClick.AddPersistent(paint, [owner = Ref(&paint)] { owner->ToggleDrawing(); });
    paint.paintGateButton = &gate;
    BuildPickerButtons(paint);
}

/// One slot: its frame, the picture of its pose and, for a paid one, the lock over it.
Object& PoseSlot(Object& grid, int index, const std::string& figure) {
    const int column = index % 3, row = index / 3;
    const Vec2 at{PanelPad + column * (SlotSize + SlotGap),
                  -(TitleHeight + row * (SlotSize + SlotGap))};
    Object& slot =
        Element(grid, "Slot" + std::to_string(index + 1), {0, 1}, {0, 1}, at, {SlotSize, SlotSize});
    AddImage(slot, LoadSprite("PoseSlot"));
    UiBuild::AddButton(slot);
    Object& picture = Object::Create("Picture", &slot);
    UiBuild::Stretch(picture, 10);
    const int pose = PoseSelectorUI::PoseForSlot[static_cast<std::size_t>(index)];
    Image& image = AddImage(picture, LoadSprite(figure + "Pose" + std::to_string(pose)));
    image.preserveAspect = true;
    image.raycastTarget = false;
    if (index >= PoseSelectorUI::FreeSlots) {
        Object& lock = Object::Create("Lock", &slot);
        UiBuild::Stretch(lock);
        AddImage(lock, LoadSprite("LockOverlay")).raycastTarget = false;
        GameController::Instance().SetSlotLock(index + 1, &lock);
    }
    return slot;
}

void BuildPosePanel(Object& canvas) {
    PoseSelectorUI& poses = Object::Create("PoseSelectorUI").Add<PoseSelectorUI>();
    poses.pickSprite = LoadSprite("PosePick");
    poses.gateOnSprite = LoadSprite("PoseGateOn");
    poses.gateOffSprite = LoadSprite("PoseGateOff");
    const Ref<PoseSelectorUI> owner = &poses;

    Button& gate = GateButton(canvas, "Btn_DoiDang", "PoseGateOff", layout::PoseGateFromTop);
    gate.onClick.AddPersistent(poses, [owner] { owner->Toggle(); });

    const float width = PanelPad * 2 + SlotSize * 3 + SlotGap * 2;
    const float height = TitleHeight + SlotSize * 3 + SlotGap * 2 + PanelPad;
    Object& panel =
        Element(canvas, "PosePanel", {1, 0.5f}, {1, 0.5f}, {-232, -40}, {width, height});
    AddImage(panel, LoadSprite("Panel"));
    panel.Add<PanelFit>();
    Object& title = Element(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -14}, {width - 140, 56});
    UiBuild::AddText(title, "Pose", 44).raycastTarget = false;
    Object& close = Element(panel, "CloseBtn", {1, 1}, {0.5f, 0.5f}, {-42, -42}, {64, 64});
    AddImage(close, LoadSprite("CloseIcon")).preserveAspect = true;
    UiBuild::AddButton(close).onClick.AddPersistent(poses, [owner] { owner->Close(); });

    const int saved = Use<PlainPrefs>().GetInt("SelectedCharacter", 0);
    const std::string figure = Figures[Clamp(saved, 0, 1)];
    for (int i = 0; i < PoseSelectorUI::SlotCount; ++i) {
        PoseSlot(panel, i, figure).Get<Button>()->onClick.AddPersistent(poses, [owner, i] {
            owner->PickSlot(i);
        });
    }
}

}  // namespace

void BuildPaint() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("PaintUICanvas", created);
    UiBuild::MakeOverlayCanvas(canvas, PaintControlsOrder, layout::Landscape, 1);
    BuildPaintComponent(canvas);
    BuildPosePanel(canvas);
}

}  // namespace veil::scenes::sample
