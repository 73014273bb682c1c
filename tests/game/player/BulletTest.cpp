/*
 * Checks which object names stop a bullet, then flies real bullets along z at a sofa and a wall
 * behind it. Each bullet reports what it struck through the callback given to InitShot, and the
 * order of the collected names is part of the result.
 */
#include "PlayerFixture.h"
#include "game/player/Bullet.h"

namespace veil {
namespace {

TEST(BlocksShot, OnlyRoomSurfacesStopAShotAndNeverTheFloor) {
    World world;
    // Floor_Window shows that the floor wins over a blocking word, while WallShelf_1 and Doorstop
    // show that merely starting with such a word is not enough.
    const std::pair<const char*, bool> names[] = {
        {"Walls", true},         {"Room_Wall_3", true},   {"Window_Frame", true},
        {"_Roof", true},         {"BackDoor_2", true},    {"WindowPane", true},
        {"Wallpaper_2", true},   {"Floor_Window", false}, {"Floor", false},
        {"Sofa", false},         {"WallShelf_1", false},  {"Doorstop", false},
        {"Bedroom_Lamp", false},
    };
    for (const auto& [name, blocks] : names) {
        Object& object = Object::Create(name);
        EXPECT_EQ(Bullet::BlocksShot(&object), blocks) << name;
    }
    EXPECT_FALSE(Bullet::BlocksShot(nullptr));
}

struct Flying : PlayerRoom {
    Object& sofa = Object::Create("Sofa");
    Object& wall = Object::Create("Walls_1");
    std::vector<std::string> struck;

    Flying() {
        sofa.SetPosition({0, 0, 20});
        sofa.Add<BoxCollider>().SetSize({20, 10, 4});
        wall.SetPosition({0, 0, 60});
        wall.Add<BoxCollider>().SetSize({100, 100, 2});
    }

    Bullet& Shoot(bool passThroughProps, const Vec3& from = {0, 0, 0}) {
        Object& object = Object::Create("Bullet");
        object.SetPosition(from);
        Bullet& bullet = object.Add<Bullet>();
        bullet.passThroughProps = passThroughProps;
        // The callback writes into the fixture, so the list must outlive the bullet.
        bullet.InitShot(&player, [this](Object* target) { struck.push_back(target->name); });
        return bullet;
    }
};

TEST_F(Flying, ThePlayersShotPassesFurnitureWhileABotsStopsAtIt) {
    Shoot(true);
    Shoot(false);
    Frames(30);
    // The passing bullet is fired first, yet the sofa is listed first: its near face is at z 18,
    // the wall's at 59.
    EXPECT_EQ(struck, (std::vector<std::string>{"Sofa", "Walls_1"}));
}

TEST_F(Flying, ABulletStartingInsideItsShooterFliesOutAndTheNearestHitWins) {
    // Both the sofa and the wall are swept in the first frame of a fast bullet.
    Bullet& bullet = Shoot(false, player.Position());
    bullet.speed = 6000;
    Frames(1);
    EXPECT_EQ(struck, std::vector<std::string>{"Sofa"});
}

TEST_F(Flying, ABulletThatMeetsNothingRemovesItselfAfterItsLife) {
    // Passing through props would still leave the wall to hit, so both are switched off.
    wall.SetActive(false);
    sofa.SetActive(false);
    Bullet& bullet = Shoot(true);
    // This reference turns false once the object is gone, whereas the plain bullet reference would
    // dangle.
    const Ref<Object> object = &bullet.Owner();
    Frames(179);
    EXPECT_TRUE(object);
    EXPECT_NEAR(object->Position().z, 160 * 179 * FrameDt, 0.01f);
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_TRUE(struck.empty());
}

}  // namespace
}  // namespace veil
