/*
 * Bakes small rooms from JSON sources in a temporary folder and checks the resulting nodes, meshes
 * and colliders, or the text of the error. The fixture writes the bot spawns and four props before
 * a test runs. `Bake` then wraps the test's pieces in a fixed shell, writes that as a room file
 * and bakes it, so pieces can refer to those props by name. The backdrop test writes its own room
 * file instead, since it has no shell or player.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/rooms/Rooms.h"

namespace veil::bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

/// A source folder with a few props and a room that holds whatever pieces a
/// test gives.
class RoomBake : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so tests of this fixture that run at the same
        // time do not overwrite or remove each other's sources.
        _source = fs::temp_directory_path() /
                  ("veilskin-rooms-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(_source / "rooms");
        fs::create_directories(_source / "props");
        Write("rooms/BotSpawns.json", R"({"bots": [[-40, -40], [40, -40]]})");
        // The body fills heights 0 to 6 and the trim 6 to 7. The first material takes the piece's
        // own name as its node, and the second gets a child node such as `Crate_Trim`.
        Write("props/Crate.json", R"({
            "slots": {"body": "#D9603B", "trim": "#3E7CB1"},
            "parts": [{"box": [6, 6, 3], "round": 0.5, "at": [0, 3, 0], "material": "body"},
                      {"box": [6.2, 1, 3.2], "at": [0, 6.5, 0], "material": "trim"}]})");
        // Seven treads, each 2 higher and 3 further back than the one before, climb to a height of
        // 14.
        Write("props/Steps.json", R"({
            "slots": {"tread": "#5B8E7D"},
            "parts": [{"box": [20, 2, 3], "at": [0, 1, 0], "repeat": {"count": 7, "step": [0, 2, 3]},
                       "material": "tread"}]})");
        Write("props/CoatRack.json", R"({
            "slots": {"pole": "#6D4C3D", "coat": "#F4A261"},
            "parts": [{"cylinder": [3, 1], "at": [0, 0.5, 0], "material": "pole"},
                      {"cylinder": [0.5, 18], "at": [0, 9, 0], "material": "pole"},
                      {"box": [3, 8, 3], "at": [2, 12, 0], "material": "coat"}]})");
        // The back of the frame is at z = 0 and its front at z = -1, so it can be set flush
        // against a wall.
        Write("props/Frame.json", R"({
            "hangs": true, "slots": {"wood": "#B5703C"},
            "parts": [{"box": [10, 8, 1], "at": [0, 0, -0.5], "material": "wood"}]})");
    }
    void TearDown() override { fs::remove_all(_source); }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(_source / path) << text;
    }

    // The arguments are JSON text pasted in as it stands: `pieces` is the inside of an array, so
    // several pieces need commas between them, and an empty `outside` leaves that key out. The
    // floor reaches from -80 to 80 in x and from -65 to 65 in z. Repeated calls overwrite the same
    // file, which lets one test bake many rooms. A `SourceError` passes through to the caller.
    Room Bake(const std::string& pieces, const std::string& player = "[0, 0]",
              const std::string& outside = "") {
        Write("rooms/Test.json", R"({
            "shell": {"size": [160, 58, 130], "floor": "#D9A066", "walls": "#F3B391",
                      "roof": "#F3D5B0"},
            "player": {"at": )" + player +
                                     R"(},)" +
                                     (outside.empty() ? "" : R"("outside": )" + outside + ",") +
                                     R"("pieces": [)" + pieces + "]}");
        return BakeRoom(_source / "rooms" / "Test.json", _source);
    }

    fs::path _source;
};

TEST_F(RoomBake, BuildsTheShellPiecesAndSpawnsWithShadeAndColliders) {
    const Room room = Bake(R"({"name": "Crate", "prop": "Crate", "at": [20, 10], "turn": 30},
                              {"name": "WallFrame", "prop": "Frame", "wall": 2, "along": 5, "up": 20})");

    const Node& floor = room.model.nodes[room.NodeNamed("Floor")];
    EXPECT_EQ(floor.tag, "Ground");
    EXPECT_FLOAT_EQ(room.MeshBounds(room.NodeNamed("Floor"))->max.y, FloorHeight);
    for (const char* name : {"Walls_1", "Walls_4", "Roof", "Crate", "Crate_Trim", "WallFrame"}) {
        EXPECT_GE(room.NodeNamed(name), 0) << name;
    }
    EXPECT_EQ(room.model.nodes[room.NodeNamed("Crate_Trim")].parent, room.NodeNamed("Crate"));
    // Spawn names count from 1, so `BotSpawn_2` is the second pair in the file, [40, -40], whose
    // second number is z.
    EXPECT_EQ(room.model.nodes[room.NodeNamed("BotSpawn_2")].position, Vec3(40, -1, -40));
    EXPECT_EQ(room.model.nodes[room.NodeNamed("PlayerSpawn")].position, Vec3(0, -1, 0));

    // The frame hangs on the east wall, facing west, with nothing turned to the wall.
    const Bounds frame = *room.MeshBounds(room.NodeNamed("WallFrame"));
    // Wall 2 stands at x = 80, half of the width of 160. Going 5 along it from its middle leads to
    // z = -5, because the direction runs from left to right as seen from inside.
    EXPECT_NEAR(frame.max.x, 80, 1e-3f);
    EXPECT_NEAR(frame.Center().z, -5, 1e-3f);
    // It is drawn only in front of its wall, and what stands on the floor from everywhere.
    const Node& hung = room.model.nodes[room.NodeNamed("WallFrame")];
    ASSERT_TRUE(hung.frontPlane);
    // The plane is kept in the node's own space, with its normal in xyz and its offset in w, so
    // the normal has to be rotated before it is compared with a direction in the room.
    const Vec3 inward = hung.rotation * Vec3(*hung.frontPlane);
    EXPECT_NEAR(Distance(inward, {-1, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(Dot(inward, Vec3(80, 0, 0) - hung.position) + hung.frontPlane->w, 0, 1e-4f)
        << "on the wall";
    EXPECT_FALSE(room.model.nodes[room.NodeNamed("Crate")].frontPlane);

    float darkest = 1;
    for (const Node& node : room.model.nodes) {
        // Spawn points are nodes without a mesh, and a negative index would not be valid in the
        // list of meshes.
        if (node.mesh < 0) continue;
        const Mesh& mesh = room.model.meshes[node.mesh];
        EXPECT_TRUE(node.collider) << node.name;
        ASSERT_EQ(mesh.shade.size(), mesh.positions.size()) << node.name;
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size()) << node.name;
        darkest = std::min(darkest, std::ranges::min(mesh.shade));
    }
    // Where the crate meets the floor, the floor is in its shade.
    EXPECT_LT(darkest, 0.6f);
}

TEST_F(RoomBake, GivesTheFloorAnEdgeBelowItThatFacesOnlyOutOfTheRoom) {
    const Room room = Bake("", "[0, 0]", R"({"depth": 10, "look": "#A8653F"})");

    const int node = room.NodeNamed("FloorEdge");
    ASSERT_GE(node, 0);
    EXPECT_TRUE(room.model.nodes[node].collider);
    const Bounds edge = *room.MeshBounds(node);
    EXPECT_NEAR(edge.min.y, FloorHeight - 10, 1e-3f);
    EXPECT_NEAR(edge.max.y, FloorHeight, 1e-3f);
    EXPECT_NEAR(edge.min.x, -80, 1e-3f);
    EXPECT_NEAR(edge.max.z, 65, 1e-3f);
    const Mesh& mesh = room.model.meshes[room.model.nodes[node].mesh];
    // Three indices make a triangle, and their order decides which side is its front. The cross
    // product of two sides taken in that order points out of the front.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        const Vec3 face = Normalized(Cross(b - a, c - a));
        ASSERT_NEAR(face.y, 0, 1e-4f) << "upright, so nothing stands on it";
        // The room is centred on the origin, so the sum of the corners points outwards from its
        // middle. On the edge at x = 80 the sum has x = 240, and a normal of (1, 0, 0) gives 240.
        // A triangle wound the other way would give -240.
        ASSERT_GT(Dot(face, Flat(a + b + c)), 0) << "seen from outside only";
    }

    // An edge without depth is refused, and so is a key that the format does not have, here `lip`.
    for (const char* outside :
         {R"({"depth": 0, "look": "#A8653F"})", R"({"depth": 10, "look": "#A8653F", "lip": 2})"}) {
        EXPECT_THROW(Bake("", "[0, 0]", outside), SourceError) << outside;
    }
}

TEST_F(RoomBake, BuildsABackdropWhoseWallsFaceItsMiddleAndDrawsNoMapOfIt) {
    Write("rooms/Corner.json", R"({
        "backdrop": true,
        "floor": {"name": "HomeFloor", "size": [100, 60], "look": "#D9A066"},
        "walls": [{"name": "Back", "from": [-50, 30], "to": [50, 30], "height": 40, "look": "#F4B58E"},
                  {"name": "Side", "from": [-50, 30], "to": [-70, -30], "height": 40, "look": "#F4B58E"}],
        "pieces": [{"name": "Crate", "prop": "Crate", "at": [0, 10]}]})");
    const Room room = BakeRoom(_source / "rooms" / "Corner.json", _source);

    EXPECT_EQ(room.model.nodes[room.NodeNamed("HomeFloor")].tag, "Ground");
    for (const char* name : {"Back", "Side"}) {
        const int node = room.NodeNamed(name);
        const Mesh& wall = room.model.meshes[room.model.nodes[node].mesh];
        const Vec3 face = Cross(wall.positions[wall.indices[1]] - wall.positions[wall.indices[0]],
                                wall.positions[wall.indices[2]] - wall.positions[wall.indices[0]]);
        // The negated centre points from the wall back to the origin. Side slants from x = -50 to
        // x = -70, so its centre is at x = -60 and its front has to look towards positive x.
        EXPECT_GT(Dot(face, -room.MeshBounds(node)->Center()), 0) << name;
    }
    const std::vector<Job> jobs = RoomJobs(_source);
    const auto corner = std::ranges::find_if(
        jobs, [](const Job& job) { return job.outputs[0] == "Rooms/Corner.glb"; });
    // Stops the test here if no job was found, because the next line reads through the iterator.
    ASSERT_NE(corner, jobs.end());
    // The single output is the model itself, so no map is listed beside it.
    EXPECT_EQ(corner->outputs.size(), 1u);
}

// A room that must not bake, with the parts of the message that tell an author where and why.
struct Broken {
    const char* pieces;
    const char* entry;  ///< The file and the path in it.
    const char* complaint;
};

TEST_F(RoomBake, RefusesARoomThatBreaksARuleAndSaysWhere) {
    // The entries break one rule at a time, so the complaint shows which check answered. The crate
    // at z = 60 has its back at 61.5, which leaves 3.5 before the wall at 65. The one at x = 78
    // would pass the wall at 80 even unturned, since it is 3 wide on either side. A crate on a
    // bot's spawn is reported against the spawn file, and a wrong number of staircases against the
    // room as a whole, `/`.
    const Broken cases[] = {
        {R"({"name": "RoomDivider", "prop": "Crate", "at": [20, 10]})", "Test.json: /pieces/0",
         "would stop shots"},
        {R"({"name": "Crate", "prop": "Crate", "at": [20, 10], "paint": {"body": "#FAFAF5"}})",
         "Test.json: /pieces/0", "too near white"},
        {R"({"name": "Crate", "prop": "Crate", "at": [20, 10], "paint": {"trim": "#808080"}})",
         "Test.json: /pieces/0", "mid-grey"},
        {R"({"name": "Crate", "prop": "Crate", "at": [20, 60]})", "Test.json: /pieces/0",
         "a hider behind it"},
        {R"({"name": "Crate", "prop": "Crate", "at": [20, 10]},
            {"name": "Crate", "prop": "Crate", "at": [-20, 10]})",
         "Test.json: /pieces/1", "taken"},
        {R"({"name": "Crate", "prop": "Crate", "at": [78, 10], "turn": 45})",
         "Test.json: /pieces/0", "out of the room"},
        {R"({"name": "Crate", "prop": "Crate", "at": [40, -40]})", "BotSpawns.json: /bots/1",
         "open floor"},
        {R"({"name": "Crate", "prop": "Crate", "at": [20, 10], "colour": "#D9603B"})",
         "Test.json: /pieces/0/colour", "unknown key"},
        {R"({"name": "CoatRack", "prop": "CoatRack", "at": [20, 10]})", "Test.json: /pieces/0",
         "CoatRack_Coat: counts as furniture"},
        {R"({"name": "Frame", "prop": "Frame", "at": [20, 10]})", "Test.json: /pieces/0/prop",
         "hangs on a wall"},
        {R"({"name": "StepsFloor", "prop": "Steps", "at": [0, 20]})",
         "Test.json: /:", "declares 0 staircase(s) but has 1"},
    };
    for (const Broken& broken : cases) {
        try {
            Bake(broken.pieces);
            ADD_FAILURE() << "baked: " << broken.pieces;
        } catch (const SourceError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(broken.entry), HasSubstr(broken.complaint)))
                << broken.pieces;
        }
    }
}

TEST_F(RoomBake, RefusesFloorThatCannotBeReached) {
    // Two long crates close a pocket of floor in the corner behind them.
    const std::string fence =
        R"({"name": "WallA", "prop": "Crate", "at": [-61, 45], "scale": [6, 1, 1]},
                                 {"name": "WallB", "prop": "Crate", "at": [-45, 55], "scale": [1, 1, 4]})";
    try {
        Bake(fence);
        ADD_FAILURE() << "baked a room with a closed pocket";
    } catch (const SourceError& error) {
        EXPECT_THAT(error.what(),
                    AllOf(HasSubstr("Test.json: /player"), HasSubstr("cannot be reached")));
    }
}

}  // namespace
}  // namespace veil::bake
