/*
 * Checks what LoadResource makes of good, missing and damaged sprite and font files. Each test
 * writes its files into a folder of its own, then creates a world on that folder and loads by name
 * without the extension. Failures show as a null result, and damage also as a log line that a
 * capture counts.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace veil {
namespace {

/// An asset folder of its own for each test.
struct Assets {
    // Named after the running test, so this must be created inside one; tests that use it need
    // different names to keep their folders apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ui_assets_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));

    Assets() { std::filesystem::create_directories(folder / "Sprites"); }
    // Declared before the world in each test, the folder is removed only after the world is gone.
    ~Assets() { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& contents) const {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(folder / name, std::ios::binary) << contents;
    }
    void WritePicture(const std::string& name, int width, int height) const {
        // A failed assertion here returns from this helper only; the test itself goes on.
        ASSERT_TRUE(WritePng(Picture(width, height), folder / name));
    }
};

TEST(SpriteFile, TakesItsBorderAndDensityFromTheFileBeside) {
    Assets assets;
    assets.WritePicture("Sprites/Panel.png", 120, 80);
    assets.Write("Sprites/Panel.json", R"({"border": [10, 8, 12, 6], "density": 2})");
    assets.WritePicture("Sprites/Plain.png", 30, 20);
    World world({.assetFolder = assets.folder});

    const auto panel = LoadResource<Sprite>("Sprites/Panel");
    ASSERT_TRUE(panel);
    // Two texels a unit: the border in texels is twice the units, the size half the texels.
    EXPECT_EQ(panel->border, Vec4(20, 16, 24, 12));
    EXPECT_EQ(panel->Size(), Vec2(60, 40));
    // Without a file beside it a sprite has one texel a unit.
    EXPECT_EQ(LoadResource<Sprite>("Sprites/Plain")->Size(), Vec2(30, 20));
    EXPECT_FALSE(LoadResource<Sprite>("Sprites/Missing"));
}

// One file for each kind of damage: bytes that are no picture, a border with three sides instead
// of four, and a density of zero. Each must be logged once, hence 3.
TEST(SpriteFile, DamageIsLoggedAndLoadsAsNone) {
    Assets assets;
    assets.Write("Sprites/NotPng.png", "not a picture");
    assets.WritePicture("Sprites/BadSide.png", 8, 8);
    assets.Write("Sprites/BadSide.json", R"({"border": [1, 2, 3]})");
    assets.WritePicture("Sprites/Flat.png", 8, 8);
    assets.Write("Sprites/Flat.json", R"({"density": 0})");
    World world({.assetFolder = assets.folder});
    Log::Capture log;
    for (const char* name : {"Sprites/NotPng", "Sprites/BadSide", "Sprites/Flat"}) {
        EXPECT_FALSE(LoadResource<Sprite>(name)) << name;
    }
    EXPECT_EQ(log.Count("is damaged"), 3);
}

TEST(FontFile, ABrokenFontIsDamaged) {
    Assets assets;
    assets.Write("Broken.ttf", "no font here");
    World world({.assetFolder = assets.folder});
    Log::Capture log;
    EXPECT_FALSE(LoadResource<Font>("Broken"));
    EXPECT_EQ(log.Count("Broken.ttf is damaged"), 1);
    // This name has no file in the folder, so it loads as none, while the built-in font doesn't
    // need the folder.
    EXPECT_FALSE(LoadResource<Font>("MikadoMedium"));
    EXPECT_TRUE(Font::Builtin());
}

}  // namespace
}  // namespace veil
