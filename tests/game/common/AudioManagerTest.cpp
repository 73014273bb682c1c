#include <gtest/gtest.h>

#include "game/common/AudioManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace veil {
namespace {

TEST(AudioManager, HooksTheTapOnceAndLeavesButtonsWithTheirOwnSounds) {
    World world;
    Button& plain = Object::Create("BtnPlay").Add<Button>();
    Button& fire = Object::Create("FireBtnBig").Add<Button>();
    Button& slot = Object::Create("slot1").Add<Button>();  // Another case: hooked.
    Object& hidden = Object::Create("HiddenBtn");
    hidden.SetActive(false);
    Button& inactive = hidden.Add<Button>();

    AudioManager::Bootstrap();
    world.Run(1.2f);
    EXPECT_EQ(plain.onClick.ListenerCount(), 1);
    EXPECT_EQ(fire.onClick.ListenerCount(), 0);
    EXPECT_EQ(slot.onClick.ListenerCount(), 1);
    EXPECT_EQ(inactive.onClick.ListenerCount(), 1);  // Inactive ones too.

    Button& late = Object::Create("BuiltLater").Add<Button>();
    world.Run(0.6f);
    EXPECT_EQ(late.onClick.ListenerCount(), 1);
    EXPECT_EQ(plain.onClick.ListenerCount(), 1);
}

TEST(AudioManager, ASecondServiceLosesItsComponentAndKeepsItsObject) {
    World world;
    AudioManager& first = AudioManager::Instance();
    Object& other = Object::Create("Other");
    other.Add<AudioManager>();
    world.Run(0);
    EXPECT_EQ(other.Get<AudioManager>(), nullptr);
    EXPECT_TRUE(other.Alive());
    EXPECT_EQ(&AudioManager::Instance(), &first);
}

TEST(AudioManager, MusicSwitchMutesWithoutStopping) {
    World world;
    AudioManager::SetMusicEnabled(false);
    AudioManager::MusicMenu();
    AudioManager::SetMusicEnabled(true);
    EXPECT_TRUE(AudioManager::IsMusicOn());
    AudioManager::SetSfxEnabled(false);
    EXPECT_FALSE(AudioManager::IsSfxOn());
}

}  // namespace
}  // namespace veil
