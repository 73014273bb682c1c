// A hiding match by touch: the player takes the colour of the wall behind it with the eyedropper,
// paints the body with it, and the seekers' reading of the body and their camouflage score follow.
#include <gtest/gtest.h>

#include "Driver.h"
#include "Road.h"
#include "game/bots/BotSeekController.h"
#include "game/common/PlayerRef.h"
#include "game/paint/Eyedropper.h"
#include "game/paint/VeilskinPaint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace veil::playtest {
namespace {

class PaintMatch : public testing::Test {
protected:
    Json Ask(const std::string& line) {
        Json answer = driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }
    /// From home into a hiding match on the first map, before its start.
    void EnterHideMatch() {
        for (const char* line : IntoAHidingMatch) Ask(line);
        Ask("until PaintGateButton 30");
    }
    void Tap(Vec2 at) {
        Ask(fmt::format("down 0 {} {}", at.x, at.y));
        Ask("up 0");
    }
    /// Whether a touch there reaches the 3D view rather than a control.
    static bool OnScene(Vec2 at) {
        const Object* hit = Use<EventSystem>().FirstHit(at);
        return hit && hit->name == "Scene";
    }
    Color StateColour(const char* field) {
        const Json c = Ask("state")[field];
        return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
    }

    Driver driver{{.seed = 7, .scene = "SampleScene"}};
};

TEST_F(PaintMatch, TheBodyTakesTheWallsColourAndTheSeekersSeeIt) {
    EnterHideMatch();
    // Up against the panelled lower part of the living room's far wall, facing it.
    Ask("place @player -30 -4.5 58 0");
    Ask("wait 0.5");
    Object* player = PlayerRef::Resolve("Player");
    RayHit behind;
    ASSERT_TRUE(
        Use<Physics>().Raycast({player->Position() + Vec3(0, 0, 3), Axis::Forward}, 50, behind));
    ASSERT_TRUE(behind.object->name.starts_with("Walls_"));
    Ask("tap PaintGateButton");
    Ask("tap EyeBtn");

    // A point of the screen beside the body where that surface shows and nothing covers it.
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::optional<Vec2> onWall;
    RayHit wall;
    const Vec2 centre = camera->WorldToScreenPoint(player->Position());
    for (float dy = 20; dy < 200 && !onWall; dy += 10) {
        const Vec2 at = centre + Vec2(-120, dy);
        if (OnScene(at) && Use<Physics>().Raycast(camera->ScreenPointToRay(at), 1000, wall) &&
            wall.object == behind.object) {
            onWall = at;
        }
    }
    ASSERT_TRUE(onWall.has_value());
    Tap(*onWall);
    const Color sampled =
        *Eyedropper::Albedo(*wall.object->Get<Renderer>()->SharedMaterial(), wall.textureCoord);
    EXPECT_LT(ColorDist(StateColour("brush"), sampled), 0.01f);

    // The largest brush, then taps all over the front of the body.
    const Rect track = FindInScene("SizeTrack")->Get<RectTransform>()->ScreenRect();
    Tap({track.max.x - 1, track.Center().y});
    auto* paint = FindComponent<VeilskinPaint>();
    EXPECT_EQ(paint->BrushPx(), VeilskinPaint::MaxBrushPx);
    // The front, then the back after dragging the view half way round over the empty floor.
    int taps = 0;
    for (int side = 0; side < 2; ++side) {
        const Vec2 middle = camera->WorldToScreenPoint(player->Position());
        for (float dy = -100; dy <= 100; dy += 6) {
            for (float dx = -50; dx <= 50; dx += 6) {
                const Vec2 at = middle + Vec2(dx, dy);
                RayHit body;
                if (!OnScene(at) || !paint->TryRaycastCharacter(at, body)) continue;
                Tap(at);
                ++taps;
            }
        }
        Ask("down 0 300 200");
        for (int step = 1; step <= 20; ++step) Ask(fmt::format("move 0 {} 200", 300 + step * 41));
        Ask("up 0");
        Ask("wait 0.5");
    }
    EXPECT_GT(taps, 60);
    EXPECT_LT(ColorDist(StateColour("bodyColour"), sampled), 0.04f);

    // The seekers set out and judge the body's colour against what lies behind it.
    Ask("tap PaintGateButton");
    auto* seek = FindComponent<BotSeekController>();
    ASSERT_NE(seek, nullptr);
    float best = 0;
    for (int second = 0; second < 40 && best < 0.65f; ++second) {
        Ask("wait 1");
        for (const BotSeekController::SeekBot& bot : seek->Bots())
            best = std::max(best, bot.camo01);
    }
    EXPECT_GE(best, 0.65f);
}

TEST_F(PaintMatch, ThePanelsLeaveTheBodyInViewOnEveryShapeOfScreen) {
    EnterHideMatch();
    const Renderer* body = PlayerRef::Resolve("Player")->GetInChildren<Renderer>();
    ASSERT_NE(body, nullptr);
    // Wide enough to keep a panel as built, then a tablet's, then a phone's again.
    const auto expectClear = [&](const char* name) {
        Object* panel = FindInScene(name);
        ASSERT_TRUE(panel && panel->Active()) << name;
        const float built = panel->LocalScale().x;
        for (const glm::ivec2& size :
             {glm::ivec2{1280, 720}, {1024, 768}, {800, 600}, {2400, 1080}}) {
            driver.GetWorld().screenSize = size;
            Ask("wait 0.1");
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, size.x, size.y));
            const Bounds box = body->WorldBounds();
            Rect onScreen{Vec2(1e9f), Vec2(-1e9f)};
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 at{corner & 1 ? box.max.x : box.min.x,
                              corner & 2 ? box.max.y : box.min.y,
                              corner & 4 ? box.max.z : box.min.z};
                const Vec2 point = Camera::Main()->WorldToScreenPoint(at);
                onScreen.min = glm::min(onScreen.min, point);
                onScreen.max = glm::max(onScreen.max, point);
            }
            const Rect covered = panel->Get<RectTransform>()->ScreenRect();
            EXPECT_TRUE(covered.max.x < onScreen.min.x || covered.min.x > onScreen.max.x)
                << "the panel reaches over the body";
            if (size.x * 9 >= size.y * 16) {
                EXPECT_FLOAT_EQ(panel->LocalScale().x, built);
            }
        }
        driver.GetWorld().screenSize = {1280, 720};
        Ask("wait 0.1");
    };
    Ask("tap PaintGateButton");
    expectClear("PickerPanel");
    Ask("tap PaintGateButton");
    Ask("tap Btn_DoiDang");
    Ask("tap Slot1");  // Lying down, the widest pose.
    expectClear("PosePanel");
}

TEST_F(PaintMatch, ThePickerLeavesTheOtherControlsWithinReach) {
    EnterHideMatch();
    Ask("tap PaintGateButton");
    Object* panel = FindInScene("PickerPanel");
    ASSERT_TRUE(panel && panel->Active());
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, {1024, 768}, {2400, 1080}}) {
        driver.GetWorld().screenSize = size;
        Ask("wait 0.1");
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        // Room for a fingertip that lands a little beside a control.
        const float slack = 0.015f * static_cast<float>(size.y);
        const Rect covered = panel->Get<RectTransform>()->ScreenRect();
        std::vector<Object*> controls{FindActive("Joystick")};
        for (Button* button : FindComponents<Button>()) {
            if (button->Running() && !button->Owner().IsUnder(panel)) {
                controls.push_back(&button->Owner());
            }
        }
        ASSERT_GT(controls.size(), 5u);
        for (Object* control : controls) {
            ASSERT_NE(control, nullptr);
            Rect reach = control->Get<RectTransform>()->ScreenRect();
            reach.min -= Vec2(slack);
            reach.max += Vec2(slack);
            EXPECT_FALSE(reach.Overlaps(covered)) << control->Path() << " is crowded by the panel";
        }
        // The settings, and Home with them, open over the panel.
        Ask("tap BtnSettings");
        EXPECT_TRUE(FindActive("SettingsCanvas"));
        Ask("tap SettingsCanvas/Popup/CloseBtn");
        EXPECT_TRUE(panel->Active());
    }
}

// A pop-up that ends the hunt for the player leaves the panels as they stand, so a revived player
// finds them as they were; the next round's start closes painting.
class PanelsAtTheEnd : public PaintMatch, public testing::WithParamInterface<const char*> {};

TEST_P(PanelsAtTheEnd, StayUnderThePopUpUntilTheNextRound) {
    const std::string ending = GetParam();
    // Caught in a hunt that outlasts any search, or hidden through one that ends in its first
    // frame, before any seeker has looked.
    FindComponent<BotSeekController>()->roundTime = ending == "CaughtPopup" ? 600 : 0.01f;
    EnterHideMatch();
    Ask("tap PaintGateButton");
    Ask("tap Btn_DoiDang");
    ASSERT_TRUE(FindActive("PickerPanel") && FindActive("PosePanel"));
    Ask("tap Button Start");
    Ask("until " + ending + " 120");
    EXPECT_TRUE(FindActive("PickerPanel"));
    EXPECT_TRUE(FindActive("PosePanel"));
    EXPECT_TRUE(FindComponent<VeilskinPaint>()->DrawingActive());
    if (ending != "VictoryPopup") return;
    Ask("tap RateCanvas/Panel/ButtonLate");  // the rate prompt follows a win
    Ask("tap VictoryPopup/NextBtn");
    Ask("until Button Start 30");
    EXPECT_FALSE(FindActive("PickerPanel"));
    EXPECT_FALSE(FindComponent<VeilskinPaint>()->DrawingActive());
}

INSTANTIATE_TEST_SUITE_P(PaintMatch, PanelsAtTheEnd,
                         testing::Values("CaughtPopup", "VictoryPopup"));

}  // namespace
}  // namespace veil::playtest
