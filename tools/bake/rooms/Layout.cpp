/*
 * Turns a room's description into a model, along with its bounds, its spawns and the entry each
 * node came from. BuildRoom lays down either a closed shell or a backdrop's loose scenery, then
 * adds pieces, figures and, for a shell, spawns. The Build functions shape meshes and hand them to
 * one Builder, which appends them to the room and shares materials. The shell must come before the
 * pieces, because it sets `room.inside`, from which hung pieces find their wall; a backdrop's
 * `inside` is measured at the very end instead.
 */
#include "bake/rooms/Layout.h"

#include <map>

#include <fmt/format.h>

#include "bake/figure/Characters.h"
#include "bake/model/Solids.h"
#include "bake/portrait/Posing.h"

namespace veil::bake {
namespace {

/// Cells of the shell's sheets, small enough to carry soft contact shadows. Units of length.
constexpr float FloorCell = 4.0f;
constexpr float WallCell = 5.0f;

std::string Capitalised(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(name[0]));
    return name;
}

// Appends to the room's model and gives back indices. Nodes and origins grow together, so
// `origins[i]` is the entry that asked for node i; a node pushed past AddEmpty would shift the
// rest. It holds references, so the room and the library must outlive it.
class Builder {
public:
    Builder(Room& room, Library& library) : _room(room), _library(library) {}

    // Looks that agree in colour, texture, roughness and emission share one material. The tile is
    // left out of the key because AddNode has already worked it into the mesh's texture
    // coordinates, so two tilings of one texture still need a single material.
    int AddMaterial(const Look& look, const Entry& where) {
        const std::string key = fmt::format("{}/{}/{}/{}", look.color.ToHex(), look.texture,
                                            look.roughness, look.emission.ToHex());
        if (const auto known = _materials.find(key); known != _materials.end()) {
            return known->second;
        }
        Material material{
            .name = fmt::format("M{}_{}", _room.model.materials.size(), look.color.ToHex()),
            .color = look.color,
            .texture = _library.Texture(look.texture, where),
            .roughness = look.roughness,
            .emission = look.emission};
        _room.model.materials.push_back(std::move(material));
        return _materials[key] = static_cast<int>(_room.model.materials.size()) - 1;
    }

    /// Texture coordinates go from units of length into repeats of the look's texture.
    int AddNode(Node node, Mesh mesh, const Look& look, const Entry& where) {
        // With a tile of 8, a coordinate of 24 units becomes 3 repeats. The mesh came in by value,
        // so the caller's copy keeps its units.
        for (Vec2& uv : mesh.uvs) uv /= look.tile;
        mesh.material = AddMaterial(look, where);
        // Read before the push, while the size is still the index that the mesh is about to take.
        node.mesh = static_cast<int>(_room.model.meshes.size());
        node.collider = true;
        _room.model.meshes.push_back(std::move(mesh));
        return AddEmpty(std::move(node), where);
    }

    int AddEmpty(Node node, const Entry& where) {
        _room.model.nodes.push_back(std::move(node));
        _room.origins.push_back(where);
        return static_cast<int>(_room.model.nodes.size()) - 1;
    }

private:
    Room& _room;
    Library& _library;
    std::map<std::string, int> _materials;
};

// Works on a fresh mesh and leaves `part` as it was, so that one prop's mesh can serve many pieces
// at different scales.
Mesh Placed(const Mesh& part, const Mat4& matrix) {
    Mesh mesh;
    Append(mesh, part, matrix);
    return mesh;
}

/// The four walls face inward: wall k is turned by (k - 1) quarters from the north one.
Quat WallTurn(int wall) { return FromEuler({0, 90.0f * static_cast<float>(wall - 1), 0}); }
// Odd walls stand across z and even ones across x. In a room 40 wide and 30 deep, wall 1 is 15
// from the middle and 40 long, and wall 2 is 20 away and 30 long.
float WallReach(const Vec3& size, int wall) { return (wall % 2 ? size.z : size.x) / 2; }
float WallLength(const Vec3& size, int wall) { return wall % 2 ? size.x : size.z; }

/// The plane of a wall, facing into the room, from a matrix whose origin lies on the wall and
/// whose -z points into the room: what hangs on the wall is drawn in front of it only.
Vec4 FrontOfWall(const Mat4& onWall) {
    // The last number makes the plane's value 0 on the wall and positive inside the room. For a
    // wall at z = 15 facing -z the plane is (0, 0, -1, 15), and a point at z = 10 gives -10 + 15 =
    // 5.
    const Vec3 inward = Normalized(TransformVector(onWall, -Axis::Forward));
    return {inward, -Dot(inward, Vec3(onWall[3]))};
}

/// The lower part of a wall in a look of its own, under a rail, with a board along the floor.
/// They hang on the wall, so they face into the room only. `onWall` has its origin at the foot of
/// the wall's middle, and -z into the room.
void AddDado(const Entry& dado, const std::string& wall, const Mat4& onWall, float length,
             float wallHeight, Builder& builder) {
    dado.AllowOnly({"height", "panel", "rail", "skirting"});
    const float height = dado.Get<float>("height");
    if (height <= 0 || height >= wallHeight) dado["height"].Fail("must lie between floor and top");
    // They run the wall's whole length, so any face not turned into the room would show as a
    // line across the floor to a camera outside.
    const auto facingRoom = [](Mesh mesh) {
        // Works in the part's own space, where -z is toward the room, so it must run before Placed
        // turns the part to its wall. Only indices are dropped; the vertices stay, and still count
        // when MeshBounds measures the node.
        std::vector<std::uint32_t> kept;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]];
            const Vec3 face = Normalized(Cross(mesh.positions[mesh.indices[i + 1]] - a,
                                               mesh.positions[mesh.indices[i + 2]] - a));
            // The front of a box has z = -1 and is kept, its top has 0 and is dropped, and a
            // rounded edge halfway between has about -0.71 and is kept.
            if (face.z > -0.1f) continue;
            kept.insert(kept.end(), mesh.indices.begin() + i, mesh.indices.begin() + i + 3);
        }
        mesh.indices = std::move(kept);
        return mesh;
    };
    // The sheet is centred, so half its height puts its lower edge on the floor. It stands 0.1 in
    // front of the wall, since two surfaces in one plane would fight over which is seen.
    builder.AddNode({.name = wall + "_Panel", .frontPlane = FrontOfWall(onWall)},
                    Placed(Sheet({length, height}, WallCell),
                           onWall * Compose({0, height / 2, -0.1f}, {}, Vec3(1))),
                    ReadLook(dado["panel"]), dado["panel"]);
    // The box is 1.2 thick and centred 0.6 into the room, so its back lies on the wall. It is
    // centred on the panel's upper edge and covers it.
    builder.AddNode({.name = wall + "_Rail", .frontPlane = FrontOfWall(onWall)},
                    Placed(facingRoom(RoundedBox({length, 1.4f, 1.2f}, 0.5f, 10)),
                           onWall * Compose({0, height, -0.6f}, {}, Vec3(1))),
                    ReadLook(dado["rail"]), dado["rail"]);
    // A centre at 1.0 rests this 2.0 high board on the floor.
    builder.AddNode({.name = wall + "_Skirting", .frontPlane = FrontOfWall(onWall)},
                    Placed(facingRoom(RoundedBox({length, 2.0f, 1.2f}, 0.4f, 10)),
                           onWall * Compose({0, 1.0f, -0.6f}, {}, Vec3(1))),
                    ReadLook(dado["skirting"]), dado["skirting"]);
}

void BuildShell(const Entry& shell, Builder& builder, Room& room) {
    shell.AllowOnly({"size", "floor", "walls", "roof", "dado"});
    const Vec3 size = shell.Get<Vec3>("size");
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) shell["size"].Fail("must be above 0");
    // Set before anything is built: the floor node carries it as `encloses`, and BuildOutside and
    // PiecePose later take the room's size from it.
    room.inside = {{-size.x / 2, FloorHeight, -size.z / 2},
                   {size.x / 2, FloorHeight + size.y, size.z / 2}};

    // A sheet faces -z; a quarter turn about x points it up, and the opposite turn, used for the
    // roof, points it down.
    const Mat4 faceUp = glm::rotate(Mat4(1), Pi / 2, Axis::Right);
    Mesh floor = Placed(Sheet({size.x, size.z}, FloorCell), faceUp);
    for (Vec3& p : floor.positions) p.y = FloorHeight;  // exactly, whatever the turn rounded
    builder.AddNode({.name = "Floor", .tag = "Ground", .encloses = room.inside}, std::move(floor),
                    ReadLook(shell["floor"]), shell["floor"]);

    const Entry walls = shell["walls"];
    // A single look serves all four walls, while a list gives one to each in the order of their
    // numbers.
    if (walls.IsList() && walls.Items().size() != 4) walls.Fail("expected 4 looks, north first");
    for (int wall = 1; wall <= 4; ++wall) {
        const Entry look = walls.IsList() ? walls.Items()[wall - 1] : walls;
        // Read from right to left: the sheet is first pushed out along z to the wall's distance
        // and lifted to half its height, then swung about the room's middle. It keeps facing the
        // middle all the way round.
        const Mat4 place =
            Compose({}, WallTurn(wall), Vec3(1)) *
            Compose({0, FloorHeight + size.y / 2, WallReach(size, wall)}, {}, Vec3(1));
        builder.AddNode({.name = fmt::format("Walls_{}", wall), .tag = "Wall"},
                        Placed(Sheet({WallLength(size, wall), size.y}, WallCell), place),
                        ReadLook(look), look);
        if (shell.Has("dado")) {
            // Same turn and distance as the wall, but with the origin at the floor rather than at
            // half height, as AddDado expects.
            AddDado(shell["dado"], fmt::format("Walls_{}", wall),
                    Compose({}, WallTurn(wall), Vec3(1)) *
                        Compose({0, FloorHeight, WallReach(size, wall)}, {}, Vec3(1)),
                    WallLength(size, wall), size.y, builder);
        }
    }

    const Mat4 faceDown = glm::rotate(Mat4(1), -Pi / 2, Axis::Right);
    builder.AddNode({.name = "Roof"},
                    Placed(Sheet({size.x, size.z}, WallCell * 2),
                           Compose({0, FloorHeight + size.y, 0}, {}, Vec3(1)) * faceDown),
                    ReadLook(shell["roof"]), shell["roof"]);
}

/// The floor's cut edge, seen when the camera looks in past a wall: the four sides of the slab
/// that the room stands on, facing out and reaching `depth` below the floor. Nothing inside the
/// room can see them, and being upright they are nowhere to stand.
void BuildOutside(const Entry& outside, Builder& builder, Room& room) {
    outside.AllowOnly({"depth", "look"});
    const float depth = outside.Get<float>("depth");
    if (depth <= 0) outside["depth"].Fail("must be above 0");
    // Taken from `room.inside`, so BuildShell has to run first.
    const Vec3 size = room.inside.Size();
    Mesh edge;
    for (int wall = 1; wall <= 4; ++wall) {
        // The half turn makes each sheet face away from the room. With a depth of 6 its centre is
        // 3 below the floor, so it runs from the floor's level down to 6 below.
        const Mat4 place = Compose({}, WallTurn(wall), Vec3(1)) *
                           Compose({0, FloorHeight - depth / 2, WallReach(size, wall)},
                                   FromEuler({0, 180, 0}), Vec3(1));
        Append(edge, Sheet({WallLength(size, wall), depth}, WallCell * 2), place);
    }
    // The four sides share one mesh, so that a single index in `floorEdge` stands for the whole
    // edge.
    room.floorEdge =
        builder.AddNode({.name = "FloorEdge"}, std::move(edge), ReadLook(outside["look"]), outside);
}

Vec3 FloorPoint(const Entry& at);

/// A backdrop's floor and walls: as many as its view needs, each facing the middle of the scene.
void BuildScenery(const Entry& file, Builder& builder) {
    const Entry floor = file["floor"];
    floor.AllowOnly({"name", "size", "at", "look"});
    const Vec2 size = floor.Get<Vec2>("size");
    const Vec2 at = floor.Get("at", Vec2());
    Mesh sheet = Placed(Sheet(size, FloorCell), Compose({at.x, 0, at.y}, {}, Vec3(1)) *
                                                    glm::rotate(Mat4(1), Pi / 2, Axis::Right));
    for (Vec3& p : sheet.positions) p.y = FloorHeight;
    builder.AddNode({.name = floor.Get<std::string>("name"), .tag = "Ground"}, std::move(sheet),
                    ReadLook(floor["look"]), floor);

    for (const Entry& wall : file["walls"].Items()) {
        wall.AllowOnly({"name", "from", "to", "height", "look", "dado"});
        const Vec2 from = wall.Get<Vec2>("from"), to = wall.Get<Vec2>("to");
        const float height = wall.Get<float>("height");
        const Vec2 along = to - from;
        // A quarter turn of `along`, scaled to length 1. The lower limit on the divisor keeps a
        // wall whose ends coincide from dividing by zero.
        Vec2 inward = Vec2(-along.y, along.x) / std::max(Length(along), 1e-5f);
        const Vec2 middle = (from + to) / 2.0f;
        // Makes the order of "from" and "to" irrelevant. From (-10, 8) to (10, 8) the first guess
        // is (0, 1), which points away from the origin, so it becomes (0, -1). Only for a wall in
        // line with the origin is the product 0, and then the order decides.
        if (glm::dot(inward, -middle) < 0) inward = -inward;
        // The turn about y that takes a sheet's -z to `inward`: (0, -1) gives 0 degrees and (-1,
        // 0) gives 90.
        const Quat turn = FromEuler({0, std::atan2(-inward.x, -inward.y) * Rad2Deg, 0});
        // The origin is at the foot of the wall's middle, which suits AddDado; the wall's own
        // sheet is lifted by half its height below.
        const Mat4 onWall = Compose({middle.x, FloorHeight, middle.y}, turn, Vec3(1));
        const std::string name = wall.Get<std::string>("name");
        builder.AddNode({.name = name, .tag = "Wall"},
                        Placed(Sheet({Length(along), height}, WallCell),
                               onWall * Compose({0, height / 2, 0}, {}, Vec3(1))),
                        ReadLook(wall["look"]), wall);
        if (wall.Has("dado")) AddDado(wall["dado"], name, onWall, Length(along), height, builder);
    }
}

/// A character standing in one of its poses, as one still mesh.
void BuildFigure(const Entry& entry, const std::filesystem::path& source, Builder& builder) {
    entry.AllowOnly({"name", "figure", "clip", "at", "turn", "paint"});
    const BakedFigure figure = LoadFigure(source, entry.Get<std::string>("figure"));
    const std::string clipName = entry.Get<std::string>("clip");
    const auto clip = std::ranges::find(figure.clips, clipName,
                                        [](const ClipInfo& info) { return info.clip.name; });
    // The iterator is used right after this, which relies on Fail not returning.
    if (clip == figure.clips.end()) entry["clip"].Fail("the figure has no such clip");
    // No time is given, so the figure stands as the clip has it at second 0.
    const Model posed = Posed(figure.model, clip->clip);
    // Takes the first node whose mesh has triangles. That one mesh becomes the figure; further
    // meshes in the model are not carried over.
    const auto body = std::ranges::find_if(posed.nodes, [&](const Node& node) {
        return node.mesh >= 0 && !posed.meshes[node.mesh].indices.empty();
    });
    if (body == posed.nodes.end()) entry["figure"].Fail("the figure has no body");
    Mesh mesh = posed.meshes[body->mesh];
    mesh.joints.clear();
    mesh.weights.clear();
    const Material& material = posed.materials[mesh.material];
    // Only colour and roughness come from the figure's material. A tile of 1 leaves the texture
    // coordinates as they are when AddNode divides by it.
    Look look{.color = material.color, .tile = 1, .roughness = material.roughness};
    if (entry.Has("paint")) look.color = entry.Get<Color>("paint");
    const Vec3 position = FloorPoint(entry["at"]) + Vec3(0, FloorBelowPivot, 0);
    builder.AddNode({.name = entry.Get<std::string>("name"),
                     .position = position,
                     .rotation = FromEuler({0, entry.Get("turn", 0.0f), 0})},
                    std::move(mesh), look, entry);
}

// Two numbers are x and z on the floor; three are x, y and z with y counted from the floor, so (3,
// 2, 5) stands 2 above it.
Vec3 FloorPoint(const Entry& at) {
    if (at.Items().size() == 2) {
        const Vec2 xz = at.As<Vec2>();
        return {xz.x, FloorHeight, xz.y};
    }
    const Vec3 p = at.As<Vec3>();
    return {p.x, FloorHeight + p.y, p.z};
}

/// Where a piece stands: on the floor ("at", "turn") or on a wall ("wall", "along", "up").
std::pair<Vec3, Quat> PiecePose(const Entry& piece, const Prop& prop, const Room& room) {
    if (!piece.Has("wall")) {
        // A backdrop has no numbered walls to hang from, so there a hanging prop is placed by "at"
        // like any other.
        if (prop.hangs && !room.backdrop) piece["prop"].Fail("hangs on a wall: give \"wall\"");
        return {FloorPoint(piece["at"]), FromEuler({0, piece.Get("turn", 0.0f), 0})};
    }
    if (!prop.hangs) piece["wall"].Fail("the prop does not hang");
    if (room.backdrop) piece["wall"].Fail("a backdrop has no walls");
    const int wall = piece.Get<int>("wall");
    if (wall < 1 || wall > 4) piece["wall"].Fail("expected 1 to 4");
    const Quat turn = WallTurn(wall);
    const Vec3 size = room.inside.Size();
    // "along" is counted from the wall's middle and turns with the wall. In a room 30 deep, an
    // "along" of 4 is x = 4, z = 15 on wall 1, but x = -4, z = -15 on wall 3.
    const Vec3 onWall = turn * Vec3(piece.Get<float>("along"), 0, WallReach(size, wall));
    return {onWall + Vec3(0, FloorHeight + piece.Get<float>("up"), 0), turn};
}

// Makes one node for each of the prop's slots, since each may have its own look. The first carries
// the piece's name and pose, and the others are its children with no pose of their own, so moving
// the first moves the whole piece.
void BuildPiece(const Entry& piece, Builder& builder, Library& library, const Room& room) {
    piece.AllowOnly({"name", "prop", "at", "turn", "wall", "along", "up", "scale", "paint"});
    const std::string name = piece.Get<std::string>("name");
    const Prop& prop = library.PropNamed(piece["prop"]);
    const auto [position, rotation] = PiecePose(piece, prop, room);
    // A plain number scales all three axes alike; otherwise three numbers are read, and without an
    // entry the size stays as it is.
    const Vec3 scale = piece.Has("scale") && piece["scale"].IsNumber()
                           ? Vec3(piece.Get<float>("scale"))
                           : piece.Get("scale", Vec3(1));
    if (piece.Has("paint")) {
        for (const auto& [slot, look] : piece["paint"].Members()) {
            // Checked before any node is made, because the loop below looks up only the prop's own
            // slots and would pass over a misspelt name in silence.
            if (std::ranges::find(prop.slots, slot, &Prop::Slot::name) == prop.slots.end()) {
                look.Fail("the prop has no such slot");
            }
        }
    }

    int parent = -1;
    for (const Prop::Slot& slot : prop.slots) {
        const Look look = piece.Has("paint") && piece["paint"].Has(slot.name)
                              ? ReadLook(piece["paint"][slot.name], slot.look)
                              : slot.look;
        // A piece "Lamp" whose second slot is "shade" gives the nodes "Lamp" and "Lamp_Shade".
        Node node{.name = parent < 0 ? name : name + "_" + Capitalised(slot.name)};
        // Seen from behind its wall, it goes with the wall: its back, z = 0, lies on the wall.
        if (piece.Has("wall")) node.frontPlane = FrontOfWall(Mat4(1));
        if (parent < 0) {
            node.position = position;
            node.rotation = rotation;
        }
        node.parent = parent;
        // The scale goes into the vertices and not into the node, so children do not inherit it on
        // top of their own.
        const int index =
            builder.AddNode(node, Placed(slot.mesh, Compose({}, {}, scale)), look, piece);
        if (parent < 0) parent = index;
    }
}

// Spawn points are given on the floor and raised by PivotHeight. Each is stored twice, in the
// room's fields and as an empty node, and both must hold the same place.
void AddSpawns(const Entry& file, const Entry& botSpawns, Builder& builder, Room& room) {
    const Entry player = file["player"];
    player.AllowOnly({"at", "turn"});
    room.playerSpawn = FloorPoint(player["at"]) + Vec3(0, PivotHeight, 0);
    room.playerYaw = player.Get("turn", 0.0f);
    builder.AddEmpty({.name = "PlayerSpawn",
                      .position = room.playerSpawn,
                      .rotation = FromEuler({0, room.playerYaw, 0})},
                     player);
    for (const Entry& at : botSpawns.Items()) {
        // Pushed first, because the node's name and position are read back from the list; this
        // also numbers the names from 1.
        room.botSpawns.push_back(FloorPoint(at) + Vec3(0, PivotHeight, 0));
        builder.AddEmpty({.name = fmt::format("BotSpawn_{}", room.botSpawns.size()),
                          .position = room.botSpawns.back()},
                         at);
    }
}

}  // namespace

// Gives the first match when several nodes share a name, and -1 when there is none.
int Room::NodeNamed(const std::string& name) const {
    const auto found = std::ranges::find(model.nodes, name, &Node::name);
    return found == model.nodes.end() ? -1 : static_cast<int>(found - model.nodes.begin());
}

// Starts from the first vertex, since an empty box would wrongly take in the origin. Nodes without
// a mesh, or whose mesh has no vertices, give nothing.
std::optional<Bounds> Room::MeshBounds(int node) const {
    if (model.nodes[node].mesh < 0) return std::nullopt;
    const Mesh& mesh = model.meshes[model.nodes[node].mesh];
    if (mesh.positions.empty()) return std::nullopt;
    const Mat4 matrix = model.ModelMatrix(node);
    Bounds bounds = Bounds::Around(TransformPoint(matrix, mesh.positions[0]));
    for (const Vec3& p : mesh.positions) bounds.Enclose(TransformPoint(matrix, p));
    return bounds;
}

Room BuildRoom(const Entry& file, const Entry& botSpawns, Library& library) {
    file.AllowOnly({"shell", "outside", "pieces", "player", "stairs", "backdrop", "floor", "walls",
                    "figures"});
    Room room;
    room.file = file;
    room.backdrop = file.Get("backdrop", false);
    room.stairs = file.Get("stairs", 0);
    Builder builder(room, library);
    // The two kinds of room exclude each other's entries, and a misplaced one is refused instead
    // of being ignored.
    if (room.backdrop) {
        if (file.Has("shell"))
            file["shell"].Fail("a backdrop has no shell; give \"floor\" and \"walls\"");
        if (file.Has("outside")) file["outside"].Fail("a backdrop has no walls to look past");
        if (file.Has("floor")) BuildScenery(file, builder);
    } else {
        BuildShell(file["shell"], builder, room);
        if (file.Has("outside")) BuildOutside(file["outside"], builder, room);
    }
    if (file.Has("pieces")) {
        for (const Entry& piece : file["pieces"].Items()) BuildPiece(piece, builder, library, room);
    }
    if (file.Has("figures")) {
        for (const Entry& figure : file["figures"].Items()) {
            BuildFigure(figure, library.Source(), builder);
        }
    }
    if (!room.backdrop) AddSpawns(file, botSpawns, builder, room);
    if (room.backdrop) {
        // A backdrop has no shell to give its size, so this is the box around all its meshes. It
        // has to wait until the pieces and figures are in, or they would be left out.
        room.inside = *room.MeshBounds(0);
        for (int node = 1; node < std::ssize(room.model.nodes); ++node) {
            if (const auto bounds = room.MeshBounds(node)) room.inside.Enclose(*bounds);
        }
    }
    return room;
}

}  // namespace veil::bake
