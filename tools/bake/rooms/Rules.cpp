/*
 * Checks a built room against the rules the game relies on and stops at the first one broken, with
 * a complaint that points at the JSON entry behind it. Names, meshes and colours are checked for
 * backdrops too; the shell, hiding places, open floor and staircases only for rooms. Questions
 * about free floor go through BlockedAt, which tests the walls by the room's inner box and the
 * pieces by a grid marked once, when the checker is built. The two name rules at the end are also
 * open to callers outside.
 */
#include "bake/rooms/Rules.h"

#include <functional>
#include <set>

#include <fmt/format.h>

#include "bake/rooms/Stairs.h"

namespace veil::bake {
namespace {

// The clearance that a spawn point needs from walls and pieces. It is less than PassageHalfWidth,
// so a spawn can pass this test and still fail the one for passages.
constexpr float CapsuleRadius = 2.2f;
/// How far a hider is put beyond a piece's far side.
constexpr float HideGap = 2.0f;
/// Anything lower than this above the floor is walked over; anything higher is walked under.
constexpr float StepOver = 1.0f;
constexpr float Headroom = 13.0f;
/// Half of the narrowest passage.
constexpr float PassageHalfWidth = 3.0f;
/// The unpainted characters' colour and the colour that stands for none, kept apart from any
/// surface by these distances over red, green and blue.
constexpr float WhiteGap = 0.25f;
constexpr float GreyGap = 0.03f;
// Slack for nodes that touch the inside of the shell.
constexpr float Tolerance = 0.05f;

// Matched anywhere in a name, with case: "CupboardDoor" is not furniture because it contains
// "Door".
const char* const NotFurniture[] = {"Wall", "Floor", "Ceil", "Window", "Door", "Rug", "Cards"};
// Matched against the whole name: "gun" is refused, "gunRack" is not.
const char* const LookedUpAcrossTheScene[] = {"gun",   "home",  "Effect",     "Room",
                                              "Room2", "Room3", "ObjectHome", "AutoStairRamps"};

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string Where(const Vec3& p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.z); }

/// What a character bumps into, seen from above: for each cell, the nodes whose triangles reach
/// into the height of a character standing on the floor there.
class FloorMap {
public:
    // A room of 160 by 130 takes 320 by 260 cells.
    static constexpr float Cell = 0.5f;

    // `counts` picks the nodes to mark and is called only in here. Sizes are rounded up, so a last
    // part of a cell at the far edge is still covered.
    FloorMap(const Room& room, const std::function<bool(int)>& counts) : _area(room.inside) {
        _columns = CeilToInt(_area.Size().x / Cell);
        _rows = CeilToInt(_area.Size().z / Cell);
        _occupants.resize(static_cast<std::size_t>(_columns) * _rows);
        for (int node = 0; node < std::ssize(room.model.nodes); ++node) {
            if (room.model.nodes[node].mesh >= 0 && counts(node)) Mark(room, node);
        }
    }

    /// The first node but `except` within `reach` of a point, or -1.
    int Near(const Vec3& p, float reach, int except) const {
        // Rounding up takes in every cell that could be close enough: a reach of 2.2 looks 5 cells
        // each way. The result is the first match by row and column, not the nearest one.
        const int span = CeilToInt(reach / Cell);
        const auto [column, row] = CellOf(p);
        for (int r = std::max(0, row - span); r <= std::min(_rows - 1, row + span); ++r) {
            for (int c = std::max(0, column - span); c <= std::min(_columns - 1, column + span);
                 ++c) {
                const Vec2 centre = CentreOf(c, r);
                // The distance is to the nearest point of the cell, and is 0 when the point lies
                // in it. An occupied cell thus counts as full, which errs toward blocked.
                const Vec2 nearest =
                    glm::clamp(Vec2(p.x, p.z), centre - Cell / 2, centre + Cell / 2);
                if (Length(nearest - Vec2(p.x, p.z)) >= reach) continue;
                for (int occupant : _occupants[r * _columns + c]) {
                    if (occupant != except) return occupant;
                }
            }
        }
        return -1;
    }

private:
    // A point outside the area gives an index below 0 or past the end, so callers clamp their
    // loops to the grid. With the area starting at x = -80, x = -79.3 falls in column 1, whose
    // centre is -79.25.
    std::pair<int, int> CellOf(const Vec3& p) const {
        return {FloorToInt((p.x - _area.min.x) / Cell), FloorToInt((p.z - _area.min.z) / Cell)};
    }
    Vec2 CentreOf(int column, int row) const {
        return {_area.min.x + (static_cast<float>(column) + 0.5f) * Cell,
                _area.min.z + (static_cast<float>(row) + 0.5f) * Cell};
    }

    /// A solid piece stands on all the floor under it, so all its triangles count once it
    /// reaches into a character's height.
    void Mark(const Room& room, int node) {
        // A node without a mesh has no bounds; the constructor passes only nodes that have one.
        const Bounds bounds = *room.MeshBounds(node);
        // With the floor at -8, this skips what ends below y = -7 and what starts above y = 5.
        if (bounds.max.y < FloorHeight + StepOver || bounds.min.y > FloorHeight + Headroom) return;
        const Mesh& mesh = room.model.meshes[room.model.nodes[node].mesh];
        const Mat4 matrix = room.model.ModelMatrix(node);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            Vec2 corner[3];
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = TransformPoint(matrix, mesh.positions[mesh.indices[i + k]]);
                corner[k] = {p.x, p.z};
            }
            MarkTriangle(corner[0], corner[1], corner[2], node);
        }
    }

    /// Every cell that the triangle touches, seen from above.
    void MarkTriangle(const Vec2& a, const Vec2& b, const Vec2& c, int node) {
        // The second part of these flat vectors is the model's z, hence its place in the calls to
        // CellOf.
        const Vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        const auto [c0, r0] = CellOf({low.x, 0, low.y});
        const auto [c1, r1] = CellOf({high.x, 0, high.y});
        // The cross product of pq and px. It equals the distance of x from the line pq times the
        // length of pq, with a sign for the side it lies on.
        const auto side = [](const Vec2& p, const Vec2& q, const Vec2& x) {
            return (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x);
        };
        // The sign depends on whether the triangle faces up or down, and is evened out below. An
        // upright face flattens to a line with an area of about 0; its edges then run both ways,
        // so only cells within the slack of that line pass.
        const float area = side(a, b, c);
        // Half a cell's diagonal, so that a sliver still marks the cells it crosses.
        const float slack = Cell * 0.71f;
        for (int r = std::max(0, r0); r <= std::min(_rows - 1, r1); ++r) {
            for (int col = std::max(0, c0); col <= std::min(_columns - 1, c1); ++col) {
                std::vector<int>& occupants = _occupants[r * _columns + col];
                // Nodes are marked one after another, so looking at the last occupant is enough to
                // keep a node from being listed twice.
                if (!occupants.empty() && occupants.back() == node) continue;
                const Vec2 x = CentreOf(col, r);
                const float sign = area < 0 ? -1.0f : 1.0f;
                const auto within = [&](const Vec2& p, const Vec2& q) {
                    // Scaling the slack by the edge's length saves dividing by it. For an edge 4
                    // long, a centre 0.25 outside gives -1, which passes against -1.42.
                    return sign * side(p, q, x) >= -slack * Length(q - p);
                };
                if (within(a, b) && within(b, c) && within(c, a)) occupants.push_back(node);
            }
        }
    }

    Bounds _area;
    int _columns = 0, _rows = 0;
    // Row after row, at row * _columns + column; each cell lists its nodes in rising order.
    std::vector<std::vector<int>> _occupants;
};

// Holds references to the room and the tracer, so it must not outlive them.
class Checker {
public:
    Checker(const Room& room, const Tracer& tracer)
        : _room(room),
          _tracer(tracer),
          _floorMap(room, [this](int node) { return !IsShell(node); }) {}

    // CheckNames has to come first: the later checks use the results of NodeNamed for the shell as
    // indices without testing for -1.
    void Run() const {
        CheckNames();
        CheckMeshes();
        CheckColours();
        if (_room.backdrop) return;
        CheckShell();
        CheckFurniture();
        CheckFloorPlan();
        CheckStairs();
    }

private:
    // `origins` runs parallel to the model's nodes, so one index serves both.
    [[noreturn]] void Fail(int node, const std::string& problem) const {
        _room.origins[node].Fail(fmt::format("{}: {}", _room.model.nodes[node].name, problem));
    }

    // These are left out of the floor map, since BlockedAt tests the walls by the room's inner
    // box. The floor and roof are no obstacles.
    bool IsShell(int node) const {
        const std::string& name = _room.model.nodes[node].name;
        return name == "Floor" || name == "Roof" || name.starts_with("Walls_");
    }
    bool Hangs(int node) const {
        while (_room.model.nodes[node].parent >= 0) node = _room.model.nodes[node].parent;
        // Only the topmost node's entry says whether the piece is on a wall, so parts of a hanging
        // piece count as hanging too.
        return _room.origins[node].Has("wall");
    }

    void CheckNames() const {
        std::set<std::string> seen;
        for (int node = 0; node < std::ssize(_room.model.nodes); ++node) {
            const std::string& name = _room.model.nodes[node].name;
            if (name.empty()) Fail(node, "has no name");
            // NodeNamed finds nodes by name alone, so a name must mean one node.
            if (!seen.insert(name).second) Fail(node, "the name is taken");
            if (std::ranges::find(LookedUpAcrossTheScene, name) !=
                    std::end(LookedUpAcrossTheScene) ||
                name.starts_with("StairRamp")) {
                Fail(node, "the scene looks this name up");
            }
            // A standing "RoomDivider_2" is refused, while "Window_1" passes if its piece has a
            // "wall".
            if (!IsShell(node) && StopsShots(name) && !Hangs(node)) {
                Fail(node, "would stop shots, but only walls and what hangs on them may");
            }
        }
        if (_room.backdrop) return;
        for (const char* name : {"Floor", "Walls_1", "Walls_2", "Walls_3", "Walls_4", "Roof"}) {
            if (_room.NodeNamed(name) < 0) {
                _room.file->Fail(fmt::format("the room has no {}", name));
            }
        }
    }

    // Nodes without a mesh, such as spawn points, are passed over. Triangles are added up by node,
    // so a mesh used by two nodes counts twice toward the budget.
    void CheckMeshes() const {
        int triangles = 0;
        for (int node = 0; node < std::ssize(_room.model.nodes); ++node) {
            const Node& n = _room.model.nodes[node];
            if (n.mesh < 0) continue;
            const Mesh& mesh = _room.model.meshes[n.mesh];
            if (mesh.indices.empty()) Fail(node, "has no triangles");
            if (mesh.uvs.size() != mesh.positions.size()) Fail(node, "lacks texture coordinates");
            if (mesh.normals.size() != mesh.positions.size()) Fail(node, "lacks normals");
            if (!n.collider) Fail(node, "has no collider");
            triangles += static_cast<int>(mesh.TriangleCount());
        }
        if (triangles > TriangleBudget) {
            _room.file->Fail(fmt::format("{} triangles, more than {}", triangles, TriangleBudget));
        }
    }

    /// The characters that decorate a backdrop keep their own colour.
    void CheckColours() const {
        for (int node = 0; node < std::ssize(_room.model.nodes); ++node) {
            if (_room.model.nodes[node].mesh < 0 || _room.origins[node].Has("figure")) continue;
            const Material& material =
                _room.model.materials[_room.model.meshes[_room.model.nodes[node].mesh].material];
            // The colour judged is the material's colour times the mean of its texture. A white
            // material under a texture with a mean of (0.5, 0.3, 0.2) is judged as that brown.
            Color seen = material.color;
            if (material.texture) {
                const Picture& t = *material.texture;
                seen = seen * t.Mean(0, 0, t.width, t.height);
            }
            if (ColorDist(seen, Colors::White) < WhiteGap) {
                Fail(node, fmt::format("#{} is too near white", seen.ToHex()));
            }
            if (ColorDist(seen, Colors::Grey) < GreyGap) {
                Fail(node, fmt::format("#{} is mid-grey", seen.ToHex()));
            }
        }
    }

    /// Each part of the shell is one-sided, facing into the room.
    void CheckFacing(int node, const Vec3& inward) const {
        // The direction comes from the order of each triangle's corners, not from the stored
        // normals.
        const Mesh& mesh = _room.model.meshes[_room.model.nodes[node].mesh];
        const Mat4 matrix = _room.model.ModelMatrix(node);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = TransformPoint(matrix, mesh.positions[mesh.indices[i]]);
            const Vec3 face =
                Normalized(Cross(TransformPoint(matrix, mesh.positions[mesh.indices[i + 1]]) - a,
                                 TransformPoint(matrix, mesh.positions[mesh.indices[i + 2]]) - a));
            // 0.99 allows about 8 degrees of tilt, and every triangle must pass, so a wall with a
            // back or with visible thickness fails.
            if (Dot(face, inward) < 0.99f) Fail(node, "must face into the room and nowhere else");
        }
    }

    void CheckShell() const {
        const Vec3 size = _room.inside.Size();
        if (size.y < 55.0f) _room.file->Fail("the room must be at least 55 high");
        if (size.x < 140 || size.x > 180 || size.z < 110 || size.z > 150) {
            _room.file->Fail("the room must be about 160 by 130");
        }
        const int floor = _room.NodeNamed("Floor");
        // It is the floor's top that counts, since characters stand on it.
        if (std::abs(_room.MeshBounds(floor)->max.y - FloorHeight) > 1e-3f) {
            Fail(floor, fmt::format("must lie at y = {}", FloorHeight));
        }
        if (_room.model.nodes[floor].tag != "Ground") Fail(floor, "must be tagged Ground");
        CheckFacing(floor, Axis::Up);
        CheckFacing(_room.NodeNamed("Roof"), Axis::Down);
        for (int wall = 1; wall <= 4; ++wall) {
            const int node = _room.NodeNamed(fmt::format("Walls_{}", wall));
            // As the room is centred on x = z = 0, the way from a wall's centre to the origin is
            // inward. A wall centred at z = 65 must face (0, 0, -1).
            CheckFacing(node, Normalized(Flat(-_room.MeshBounds(node)->Center())));
        }
        const Bounds inside = _room.inside.Grown(2 * Tolerance);
        for (int node = 0; node < std::ssize(_room.model.nodes); ++node) {
            // The floor's edge lies below the floor, seen only from outside.
            if (node == _room.floorEdge) continue;
            const auto bounds = _room.MeshBounds(node);
            // Both boxes are aligned to the axes, so testing two opposite corners covers the whole
            // node.
            if (bounds && !(inside.Contains(bounds->min) && inside.Contains(bounds->max))) {
                Fail(node, fmt::format("reaches out of the room, from ({:.1f}, {:.1f}, {:.1f}) to "
                                       "({:.1f}, {:.1f}, {:.1f})",
                                       bounds->min.x, bounds->min.y, bounds->min.z, bounds->max.x,
                                       bounds->max.y, bounds->max.z));
            }
        }
    }

    /// What keeps a point on the floor from being `clearance` clear of everything but `except`:
    /// a node, -1 for a wall, or nothing.
    std::optional<int> BlockedAt(const Vec3& p, float clearance, int except = -2) const {
        // Height plays no part here, as the floor map has already sorted out what is low enough to
        // step over or high enough to pass under.
        const Bounds& in = _room.inside;
        if (p.x < in.min.x + clearance || p.x > in.max.x - clearance ||
            p.z < in.min.z + clearance || p.z > in.max.z - clearance) {
            return -1;
        }
        // Near returns -1 for nothing found, which here would mean a wall, so it becomes an empty
        // result. The default -2 for `except` matches no node.
        const int occupant = _floorMap.Near(p, clearance, except);
        return occupant < 0 ? std::nullopt : std::optional(occupant);
    }

    std::string Name(int node) const { return node < 0 ? "a wall" : _room.model.nodes[node].name; }

    /// A hider goes 2 beyond a piece's far side from wherever the seeker stands, so there must be
    /// free floor all round it.
    void CheckFurniture() const {
        for (int node = 0; node < std::ssize(_room.model.nodes); ++node) {
            const auto bounds = _room.MeshBounds(node);
            if (!bounds || !CountsAsFurniture(_room.model.nodes[node].name, *bounds)) continue;
            const Vec3 pivot = TransformPoint(_room.model.ModelMatrix(node), {});
            // A part of a piece shares the piece's pivot, and the hider is measured from there.
            const Node& n = _room.model.nodes[node];
            // Measured in the mesh's own space, where the pivot is the origin. Height is ignored,
            // and an offset of up to 0.5 is let through.
            if (Length(Flat(_room.model.meshes[n.mesh].ComputeBounds().Center())) > 0.5f) {
                Fail(node, n.parent < 0
                               ? "must be pivoted at its centre"
                               : "counts as furniture, so it must be centred on its "
                                 "piece's pivot, or lower than 3, or part of the main mesh");
            }
            // One radius, taken from the longer side, serves all directions, so a long narrow
            // piece needs as much free floor along its sides as at its ends.
            const float reach = std::max(bounds->Extents().x, bounds->Extents().z) + HideGap;
            // 48 steps are 7.5 degrees apart; on a circle of radius 7 that puts the spots about
            // 0.9 from each other.
            for (int step = 0; step < 48; ++step) {
                const float angle = 2 * Pi * static_cast<float>(step) / 48;
                const Vec3 spot = pivot + reach * Vec3(std::cos(angle), 0, std::sin(angle));
                // Only this node is excepted, so another part of the same piece can still block
                // the spot.
                if (const auto blocker = BlockedAt(spot, 0.5f, node)) {
                    Fail(node, fmt::format("a hider behind it at {} would stand in {}", Where(spot),
                                           Name(*blocker)));
                }
            }
        }
    }

    /// The open floor, seen through a grid of unit cells: every free cell must be reachable from
    /// the player's spawn, and every spawn must be free.
    void CheckFloorPlan() const {
        const Bounds& in = _room.inside;
        const int columns = static_cast<int>(in.Size().x), rows = static_cast<int>(in.Size().z);
        const auto centre = [&](int column, int row) {
            return Vec3(in.min.x + static_cast<float>(column) + 0.5f, FloorHeight,
                        in.min.z + static_cast<float>(row) + 0.5f);
        };
        std::vector<char> free(static_cast<std::size_t>(columns) * rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // A cell is free when its centre is 3 clear of everything, so a chain of free
                // cells stands for a passage 6 wide. Two tables 5 apart leave at most 2.5 on
                // either side of the middle, and no free cell between them.
                free[row * columns + column] = !BlockedAt(centre(column, row), PassageHalfWidth);
            }
        }
        // There is no range check: call this only for spawns that have passed BlockedAt below.
        // That keeps them 2.2 inside the walls, so the cell lies on the grid.
        const auto cellOf = [&](const Vec3& p) {
            return std::pair{static_cast<int>(p.x - in.min.x), static_cast<int>(p.z - in.min.z)};
        };
        const int player = _room.NodeNamed("PlayerSpawn");
        std::vector<int> spawns = {player};
        // Bot spawns are numbered from 1 in their names.
        for (std::size_t i = 1; i <= _room.botSpawns.size(); ++i) {
            spawns.push_back(_room.NodeNamed(fmt::format("BotSpawn_{}", i)));
        }
        for (int spawn : spawns) {
            const Vec3 p = _room.model.nodes[spawn].position;
            if (const auto blocker = BlockedAt(p, CapsuleRadius)) {
                Fail(spawn, fmt::format("must be on open floor, not in {} of {}", Name(*blocker),
                                        _room.name));
            }
        }

        // The fill keeps its own stack instead of calling itself, as a room may have up to 180 by
        // 150 cells, too many to nest calls for. Cells are marked when pushed, so none is pushed
        // twice.
        std::vector<char> reached(free.size());
        std::vector<std::pair<int, int>> stack;
        const auto visit = [&](int column, int row) {
            if (column < 0 || row < 0 || column >= columns || row >= rows) return;
            const int i = row * columns + column;
            if (!free[i] || reached[i]) return;
            reached[i] = 1;
            stack.emplace_back(column, row);
        };
        const auto [startColumn, startRow] = cellOf(_room.model.nodes[player].position);
        // Tested before the fill, because from a blocked cell it would reach nothing and the
        // complaint would fall on some other place.
        if (!free[startRow * columns + startColumn]) {
            Fail(player, "needs room about it to walk away");
        }
        visit(startColumn, startRow);
        while (!stack.empty()) {
            const auto [column, row] = stack.back();
            stack.pop_back();
            // Steps go to the four sides only; cells that touch just at a corner are not joined.
            visit(column - 1, row);
            visit(column + 1, row);
            visit(column, row - 1);
            visit(column, row + 1);
        }
        for (int spawn : spawns) {
            const auto [column, row] = cellOf(_room.model.nodes[spawn].position);
            if (!reached[row * columns + column]) {
                Fail(spawn, "cannot be reached from the player in " + _room.name);
            }
        }
        // What is left free but unreached is a pocket closed off by furniture. The first such cell
        // is enough for the complaint; with 160 columns, cell 325 is column 5 of row 2.
        for (std::size_t i = 0; i < free.size(); ++i) {
            if (free[i] && !reached[i]) {
                const Vec3 p = centre(static_cast<int>(i) % columns, static_cast<int>(i) / columns);
                Fail(player, fmt::format("the floor at {} cannot be reached from here through "
                                         "passages {} wide",
                                         Where(p), 2 * PassageHalfWidth));
            }
        }
    }

    /// The game lays a ramp over each staircase it finds; a flat top at the wrong height is taken
    /// for one too.
    void CheckStairs() const {
        const std::vector<StairRun> runs = FindStairs(_room, _tracer);
        // Only the number is compared, so one staircase too few fails as well as one too many. The
        // message lists each run found, to show which shape was taken for a staircase.
        if (std::ssize(runs) == _room.stairs) return;
        std::string found;
        for (const StairRun& run : runs) {
            found += fmt::format(" from {} at {:.1f} up to {} at {:.1f};", Where(run.low),
                                 run.low.y, Where(run.high), run.high.y);
        }
        _room.file->Fail(fmt::format("declares {} staircase(s) but has {}:{}", _room.stairs,
                                     runs.size(), found));
    }

    // Must stay declared before _floorMap: members are set up in this order, and building the map
    // calls IsShell, which reads _room.
    const Room& _room;
    const Tracer& _tracer;
    FloorMap _floorMap;
};

}  // namespace

// The longer side on the floor must be from 2 to 22 and the height at least 3, limits included. A
// table 10 by 6 and 4 high counts; a sofa 25 long or a stool 2.5 high does not.
bool CountsAsFurniture(const std::string& name, const Bounds& bounds) {
    const Vec3 size = bounds.Size();
    const float footprint = std::max(size.x, size.z);
    if (footprint < 2 || footprint > 22 || size.y < 3) return false;
    return std::ranges::none_of(NotFurniture,
                                [&](const char* part) { return Contains(name, part); });
}

// "Floor" anywhere in the name settles it first, so "RoomFloor" stops nothing. The tests on how a
// name begins or ends see only the part before the first underscore: "GlassDoor_2" stops shots
// through "GlassDoor", while "DoorFrame" does not. An underscore at the very start does not cut
// the name.
bool StopsShots(const std::string& name) {
    if (Contains(name, "Floor")) return false;
    const std::size_t cut = name.find('_');
    const std::string head = cut != std::string::npos && cut > 0 ? name.substr(0, cut) : name;
    return head.starts_with("Room") || head.starts_with("Window") || head.ends_with("Door") ||
           Contains(name, "Wallpaper") || Contains(name, "WindowPane") || Contains(name, "Walls") ||
           Contains(name, "Roof");
}

// Returns only if every rule holds. The tracer is used for the staircases alone.
void CheckRoom(const Room& room, const Tracer& tracer) { Checker(room, tracer).Run(); }

}  // namespace veil::bake
