// A whole seeking match, won by touch alone: the stick, drags on the aim area and the fire button.
#include <gtest/gtest.h>

#include "Driver.h"
#include "Road.h"
#include "game/bots/BotHideController.h"
#include "game/common/PlayerRef.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "game/round/GameModeManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace veil::playtest {
namespace {

/// Where a drag on the aim area starts: the open middle of the screen.
constexpr float DragX = 640, DragY = 420;
constexpr int AimFinger = 3;

/// Degrees from -180 to 180.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
float Yaw(const Vec3& v) { return std::atan2(v.x, v.z) * Rad2Deg; }

class SeekMatch : public testing::Test {
protected:
    Json Ask(const std::string& line) {
        Json answer = driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        for (const auto& entry : answer["log"]) log.push_back(entry.get<std::string>());
        return answer;
    }

    bool Logged(const std::string& text) const { return Count(text) > 0; }
    long Count(const std::string& text) const {
        return std::ranges::count_if(
            log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    /// One drag of the aim area by (dx, dy) pixels, in short moves as a finger makes them.
    void Drag(float dx, float dy) {
        Ask(fmt::format("down {} {} {}", AimFinger, DragX, DragY));
        constexpr int Moves = 8;
        for (int i = 1; i <= Moves; ++i) {
            Ask(fmt::format("move {} {} {}", AimFinger, DragX + dx * i / Moves,
                            DragY + dy * i / Moves));
        }
        Ask(fmt::format("up {}", AimFinger));
    }

    /// Drags until the barrel points at `target`, as a player lines up the crosshair.
    void AimAt(const Vec3& target) {
        auto* gun = FindComponent<Mode1FirstPersonGun>();
        Object* player = PlayerRef::Resolve("Player");
        for (int attempt = 0; attempt < 6; ++attempt) {
            Object* muzzle = player->FindUnder("MuzzlePoint");
            const Vec3 from = muzzle ? muzzle->Position() : player->Position();
            const Vec3 to = target - from;
            const float yawError = Wrap(Yaw(to) - Yaw(player->Forward()));
            const float pitch = std::atan2(to.y, Length(Flat(to))) * Rad2Deg;
            const float pitchError = pitch - gun->aimPitch;
            if (std::abs(yawError) < 0.3f && std::abs(pitchError) < 0.3f) return;
            Drag(Clamp(yawError / gun->aimYawSpeed, -560.0f, 560.0f),
                 Clamp(pitchError / gun->aimPitchSpeed, -380.0f, 260.0f));
        }
    }

    Driver driver{{.seed = 11, .scene = "SampleScene"}};
    std::vector<std::string> log;
};

TEST_F(SeekMatch, TheSeekerFindsEveryHiderByTouchAndWins) {
    for (const char* line : IntoASeekingMatch) Ask(line);
    Ask("until FireBtn 30");

    auto* gmm = FindComponent<GameModeManager>();
    auto* hiders = FindComponent<BotHideController>();
    ASSERT_TRUE(gmm && hiders);
    ASSERT_TRUE(gmm->PlayerIsSeeker());
    // The countdown line shows below the match's top strip, not under it.
    const Text* line = hiders->StatusText();
    ASSERT_TRUE(line && line->Owner().Active());
    EXPECT_TRUE(line->text.starts_with("WAIT! Hiders are hiding... ")) << line->text;
    const Rect strip = FindInScene("RingTrack")->Get<RectTransform>()->ScreenRect();
    const Rect words = line->Owner().Get<RectTransform>()->ScreenRect();
    EXPECT_LT(words.max.y, strip.min.y);
    for (int i = 0; i < 80 && gmm->SeekerHideCountdown(); ++i) Ask("wait 0.5");
    ASSERT_FALSE(gmm->SeekerHideCountdown());
    const int hidden = hiders->BotCount();

    // Out into the room first.
    Ask("stick 0 1");
    Ask("wait 0.8");
    Ask("stick 0 0");

    for (int shots = 0; shots < 20 && !hiders->Over(); ++shots) {
        const BotHideController::Bot* next = nullptr;
        for (const BotHideController::Bot& bot : hiders->Bots()) {
            if (bot.Standing()) next = &bot;
        }
        if (!next) break;
        const Vec3 target = next->smr ? next->smr->WorldBounds().Center() : next->tf->Position();
        AimAt(target);
        Ask("tap FireBtn");
        Ask("wait 0.4");
    }
    // The allies hunt too: each hider fell to the player's gun or to one of them.
    const long shot = Count("[BotHide] Hider shot: "), foundByAllies = Count(" found Bot");
    EXPECT_GT(shot, 0) << "the player's gun found none";
    EXPECT_EQ(shot + foundByAllies, hidden) << shot << " shot";
    EXPECT_TRUE(Logged("[BotHide] All hiders found"));
    EXPECT_TRUE(hiders->Over());
    EXPECT_EQ(hiders->BotCount(), 0);
    EXPECT_FALSE(driver.AnyFailed());
}

}  // namespace
}  // namespace veil::playtest
