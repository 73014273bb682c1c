// The road by touch as a player takes it: taps that close whatever ad comes up, waits for a
// screen, and a match played to its result. Whole-game tests build on it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Driver.h"
#include "game/round/GameModeManager.h"
#include "platform/gl/GlDrawing.h"
#include "platform/gl/OffscreenContext.h"
#include "engine/scene/Find.h"

namespace veil::playtest {

/// The taps from home into a hiding match on the free map.
constexpr const char* IntoAHidingMatch[] = {"wait 1",
                                            "tap HomeCanvas/BtnHide",
                                            "wait 1",
                                            "tap SelectPlayerCanvas/ButtonPlay",
                                            "until MapCanvas/ButtonPlay 10",
                                            "tap MapCanvas/ButtonPlay"};
/// The same into a seeking match.
constexpr const char* IntoASeekingMatch[] = {"wait 1",
                                             "tap HomeCanvas/BtnSeek",
                                             "wait 1",
                                             "tap SelectPlayerCanvas/ButtonPlay",
                                             "until MapCanvas/ButtonPlay 10",
                                             "tap MapCanvas/ButtonPlay"};

/// The pop-ups that can end a match, and their buttons.
constexpr const char* Endings[] = {"TimeUpPopup", "CaughtPopup", "VictoryPopup", "DefeatPopup"};

class Road : public testing::Test {
protected:
    explicit Road(std::filesystem::path data = {}, Driver::Drawing drawing = {},
                  std::function<void(World&)> devices = {})
        : driver(std::make_unique<Driver>(
              Driver::Options{.seed = 7, .dataFolder = data, .devices = std::move(devices)},
              std::move(drawing))) {}

    Json Ask(const std::string& line) {
        Json answer = driver->Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }
    static bool Active(const char* name) { return FindActive(name) != nullptr; }
    /// A stand-in ad may cover the game after any step; a player closes it.
    void CloseAd() {
        if (Active("AdCard")) Ask("tap AdClose");
    }
    /// Taps, then closes an ad if one came up.
    void Tap(const std::string& name) {
        Ask("tap " + name);
        CloseAd();
    }
    /// Runs frames until the test holds, closing ads; false after `seconds`.
    template <class Test>
    bool Until(Test test, float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.25f) {
            CloseAd();
            if (test()) return true;
            Ask("wait 0.25");
        }
        return test();
    }
    void Launch() {
        ASSERT_TRUE(Until([] { return Active("BtnSeek"); }, 20)) << "home after the start-up";
    }
    GameModeManager& Round() { return *FindComponent<GameModeManager>(); }
    /// Waits for the match to reach a result and returns the pop-up's name, giving up on the
    /// time-up and caught modals as a player out of ads would.
    std::string PlayToResult() {
        const char* shown = nullptr;
        const auto ended = [&] {
            for (const char* name : Endings) {
                if (Active(name)) shown = name;
            }
            return shown != nullptr;
        };
        if (!Until(ended, 200)) return "";
        if (std::string(shown) == "TimeUpPopup" || std::string(shown) == "CaughtPopup") {
            Tap(std::string(shown) + "/Panel/GiveUpBtn");
            shown = nullptr;
            if (!Until(ended, 2)) return "";
        }
        // The first victory of a load offers the rate prompt over the result.
        if (Active("RateCanvas")) Tap("RateCanvas/Panel/ButtonLate");
        return shown;
    }
    /// From home through both pop-ups and the lobby into a match on the first map.
    void EnterMatch(const char* modeButton) {
        Tap(std::string("HomeCanvas/") + modeButton);
        Tap("SelectPlayerCanvas/ButtonPlay");
        ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5));
        Tap("MapCanvas/ButtonPlay");
        ASSERT_TRUE(Until([] { return Active("Joystick"); }, 20));
        EXPECT_TRUE(Round().RoundActive());
    }

    std::unique_ptr<Driver> driver;
};

/// A GLES context of the given size for a drawn run, made before the driver and let go after
/// it; none where the machine has none, or when no size is given.
struct Screen {
    std::unique_ptr<OffscreenContext> context;
    explicit Screen(std::optional<glm::ivec2> size) {
        if (size) context = OffscreenContext::Open(*size);
    }
    Driver::Drawing Drawing() const {
        return context ? Driver::Drawing(gl::InstallGlDrawing) : Driver::Drawing();
    }
};

/// A data folder that outlives one run of the game.
struct KeptData {
    std::filesystem::path path;
    explicit KeptData(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("veilskin-road-" + name)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~KeptData() { std::filesystem::remove_all(path); }
};

}  // namespace veil::playtest
