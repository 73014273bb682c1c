/*
 * Reads a JSON description of a shape and builds its mesh. BuildShape merges lists item by item;
 * for an object, BuildUnplaced looks up the builder in Kinds, which reads the sizes and hands
 * outlines to the functions that turn, sweep or fill them. The result is built once round its own
 * origin, and Placements then says where copies of it are appended. A group goes back through
 * BuildShape, so shapes nest and each level applies its own placement.
 */
#include "bake/model/Shapes.h"

#include "bake/model/Outline.h"
#include "bake/model/Solids.h"

namespace veil::bake {
namespace {

// A box side of 20 without rounding is cut into 3 cells, since 20 / 7 is rounded up.
constexpr float DefaultCell = 7;

float Positive(const Entry& entry) {
    const float value = entry.As<float>();
    if (value <= 0) entry.Fail("must be above 0");
    return value;
}

/// N lengths, or one number for all of them.
template <int N>
glm::vec<N, float> Size(const Entry& entry) {
    // One number fills all the lengths, so a cylinder of 3 has radius 3 and height 3. In a list
    // the items are checked one by one, so that the failure is raised on the item at fault.
    if (entry.IsNumber()) return glm::vec<N, float>(Positive(entry));
    for (const Entry& item : entry.Items()) Positive(item);
    return entry.As<glm::vec<N, float>>();
}

float Round(const Entry& shape) { return shape.Get("round", 0.0f); }
float Cell(const Entry& shape) { return shape.Has("cell") ? Positive(shape["cell"]) : DefaultCell; }

/// Unless the shape says otherwise, as many as make this radius look round; times `detail`.
int Sides(const Entry& shape, float radius, float detail) {
    // Grows with the square root of the radius and is even: radius 1 gives 8 sides, 4 gives 18,
    // and 16 reaches the cap of 32. `detail` is applied afterwards, so it also thins out a number
    // the shape gives itself.
    const int sides = shape.Get("sides", Clamp(2 * RoundToInt(4.4f * std::sqrt(radius)), 6, 32));
    if (sides < 3) shape["sides"].Fail("must be 3 or more");
    return std::max(3, RoundToInt(static_cast<float>(sides) * detail));
}

std::vector<Vec3> Line(const Entry& shape, const Entry& list, bool closed, float detail) {
    std::vector<Vec3> points;
    for (const Entry& p : list.Items()) {
        points.push_back(p.Items().size() == 3 ? p.As<Vec3>() : Vec3(p.As<Vec2>(), 0));
    }
    // Checked before rounding, as a polygon needs three points and an open line two.
    if (points.size() < (closed ? 3 : 2)) list.Fail("too few points");
    points = RoundCorners(points, Round(shape), closed, detail);
    // RoundCorners merges points that coincide, so a list of equal points comes down to one here.
    if (points.size() < 2) list.Fail("has no length");
    return points;
}

// Includes both ends, so it returns steps + 1 points, and a full circle repeats its first point at
// the end.
std::vector<Vec3> Arc(const Vec2& center, float radius, float from, float to, int steps) {
    std::vector<Vec3> points;
    for (int i = 0; i <= steps; ++i) {
        const float angle = (from + (to - from) * i / steps) * Deg2Rad;
        points.emplace_back(center + radius * Vec2(std::cos(angle), std::sin(angle)), 0);
    }
    return points;
}

// The sides are chosen for a full turn at the widest point and then cut down to the arc: 16 sides
// over 90 degrees leave 4.
Mesh Turned(const Entry& shape, const std::vector<Vec3>& profile, float detail) {
    const float widest = std::ranges::max(profile, {}, [](const Vec3& p) { return p.x; }).x;
    const float arc = shape.Get("arc", 360.0f);
    return Lathe(profile, CeilToInt(Sides(shape, widest, detail) * arc / 360), arc);
}

// Turns a half circle of the mean radius, from the bottom pole to the top, and stretches it to the
// three radii. For 2, 4 and 6 the mean is 4 and the factors are 0.5, 1 and 1.5.
Mesh Ball(const Entry& shape, const Entry& value, float detail) {
    const Vec3 radii = Size<3>(value);
    const float radius = (radii.x + radii.y + radii.z) / 3;
    const int sides = Sides(shape, radius, detail);
    Mesh mesh;
    Append(mesh, Lathe(Arc({}, radius, -90, 90, std::max(4, sides * 5 / 9)), sides),
           Compose({}, {}, radii / radius));
    return mesh;
}

Mesh Cylinder(const Entry& shape, const Entry& value, float detail) {
    const Vec2 size = Size<2>(value);
    const float y = size.y / 2;
    const float top = shape.Get("top", size.x);
    // The profile runs from the axis out along the bottom, up the side and back to the axis. With
    // a top radius of 0 the side already ends on the axis, as a cone.
    std::vector<Vec3> corners{{0, -y, 0}, {size.x, -y, 0}, {top, y, 0}};
    if (top > 0) corners.emplace_back(0, y, 0);
    return Turned(shape, RoundCorners(corners, Round(shape), false, detail), detail);
}

Mesh Capsule(const Entry& shape, const Entry& value, float detail) {
    const Vec2 size = Size<2>(value);
    // Tube adds round ends beyond its path, so the radius comes off each half: radius 1 and height
    // 4 leave a path from -1 to 1. The minimum keeps a direction for the path when the height is
    // no more than the ends need.
    const Vec3 end = Axis::Up * std::max(0.01f, size.y / 2 - size.x);
    return Tube({-end, end}, size.x, size.x, Sides(shape, size.x, detail));
}

Mesh Torus(const Entry& shape, const Entry& value, float detail) {
    const Vec2 radii = Size<2>(value);
    const int steps = std::max(4, RoundToInt((radii.y < 1.2f ? 8.0f : 12.0f) * detail));
    // The full circle ends where it starts, by which Lathe knows the profile is closed. "sides"
    // counts round the ring, not round the tube.
    return Turned(shape, Arc({radii.x, 0}, radii.y, 0, 360, steps), detail);
}

Mesh Disc(const Entry& shape, const Entry& value, float detail) {
    const float radius = Positive(value);
    // Doubling the radius gives the rim more sides than other shapes of that size get: radius 2
    // gives 18 instead of 12.
    std::vector<Vec3> rim = Arc({}, radius, 0, 360, Sides(shape, radius * 2, detail));
    // The last point repeats the first, and Patch closes the polygon by itself.
    rim.pop_back();
    return Patch(rim);
}

// One kind of shape: the key that names it, the further keys it takes besides the common ones, and
// its builder, which gets the whole shape and the value under the key.
struct Kind {
    const char* key;
    std::vector<std::string> options;
    Mesh (*build)(const Entry& shape, const Entry& value, float detail);
};

const Kind Kinds[] = {
    {"box",
     {"round", "cell"},
     [](auto& shape, auto& value, float) {
         return RoundedBox(Size<3>(value), Round(shape), Cell(shape));
     }},
    {"ball", {"sides"}, Ball},
    {"cylinder", {"top", "round", "sides", "arc"}, Cylinder},
    {"capsule", {"sides"}, Capsule},
    {"torus", {"arc", "sides"}, Torus},
    {"lathe",
     {"round", "arc", "sides"},
     [](auto& shape, auto& value, float detail) {
         return Turned(shape, Line(shape, value, false, detail), detail);
     }},
    {"tube",
     {"radius", "tip", "round", "sides"},
     [](const Entry& shape, const Entry& value, float detail) {
         const float radius = Positive(shape["radius"]);
         return Tube(Line(shape, value, false, detail), radius, shape.Get("tip", radius),
                     Sides(shape, radius, detail));
     }},
    {"slab",
     {"depth", "round", "bevel"},
     [](const Entry& shape, const Entry& value, float detail) {
         return Slab(Line(shape, value, true, detail), Positive(shape["depth"]),
                     shape.Get("bevel", 0.0f));
     }},
    {"sheet",
     {"cell"},
     [](auto& shape, auto& value, float) { return Sheet(Size<2>(value), Cell(shape)); }},
    {"patch",
     {"round"},
     [](auto& shape, auto& value, float detail) {
         return Patch(Line(shape, value, true, detail));
     }},
    {"disc", {"sides"}, Disc},
    {"group", {}, [](auto&, auto& value, float detail) { return BuildShape(value, detail); }},
};

// Stretches each axis by itself to span 0..1, so proportions are lost. It runs before placement,
// so all copies of a shape share the same coordinates.
void FitUvs(Mesh& mesh) {
    Vec2 low(1e9f), high(-1e9f);
    for (const Vec2& uv : mesh.uvs) {
        low = glm::min(low, uv);
        high = glm::max(high, uv);
    }
    for (Vec2& uv : mesh.uvs) uv = (uv - low) / (high - low);
}

Mesh BuildUnplaced(const Entry& shape, float detail) {
    for (const Kind& kind : Kinds) {
        if (!shape.Has(kind.key)) continue;
        std::vector<std::string> keys = kind.options;
        // The keys of other kinds are not in this list, so a shape with both "box" and "ball"
        // isn't allowed.
        keys.insert(keys.end(),
                    {kind.key, "at", "turn", "scale", "repeat", "mirror", "fit", "material"});
        shape.AllowOnly(keys);
        Mesh mesh = kind.build(shape, shape[kind.key], detail);
        if (shape.Get("fit", false)) FitUvs(mesh);
        return mesh;
    }
    shape.Fail("expected a shape such as \"box\" or \"ball\"");
}

Vec3 Turn(const Entry& entry) {
    if (!entry.Has("turn")) return {};
    return entry["turn"].IsNumber() ? Axis::Up * entry.Get<float>("turn") : entry.Get<Vec3>("turn");
}

// Copy i is turned i times about the origin of the surrounding space, not about its own centre,
// and then moved by i steps. Four copies with a turn of 90 thus form a ring, and copy 0 is `first`
// itself.
std::vector<Mat4> Repeated(const Mat4& first, const Entry& repeat) {
    repeat.AllowOnly({"count", "step", "turn"});
    std::vector<Mat4> places;
    for (float i = 0; i < repeat.Get<int>("count"); ++i) {
        places.push_back(
            Compose(repeat.Get("step", Vec3()) * i, FromEuler(Turn(repeat) * i), Vec3(1)) * first);
    }
    return places;
}

}  // namespace

// Matrices apply from right to left, so repeats act on the shape once placed, and mirrors act on
// all the repeats.
std::vector<Mat4> Placements(const Entry& entry) {
    const Vec3 scale = entry.Has("scale") ? Size<3>(entry["scale"]) : Vec3(1);
    std::vector<Mat4> places{Compose(entry.Get("at", Vec3()), FromEuler(Turn(entry)), scale)};
    if (entry.Has("repeat")) places = Repeated(places[0], entry["repeat"]);
    for (const char axis : entry.Get<std::string>("mirror", "")) {
        if (axis < 'x' || axis > 'z') entry["mirror"].Fail("expected axes such as \"xz\"");
        Mat4 mirror;
        mirror[axis - 'x'][axis - 'x'] = -1;
        // Each axis doubles what is there so far, so 3 repeats with "xz" make 12 places. The loop
        // runs over a copy because push_back may move the elements of `places`.
        for (const Mat4& place : std::vector(places)) places.push_back(mirror * place);
    }
    return places;
}

// The mesh is built once and appended for each place. A list has no placement of its own.
Mesh BuildShape(const Entry& shape, float detail) {
    Mesh mesh;
    if (shape.IsList()) {
        for (const Entry& item : shape.Items()) Append(mesh, BuildShape(item, detail));
        return mesh;
    }
    const Mesh unplaced = BuildUnplaced(shape, detail);
    for (const Mat4& place : Placements(shape)) Append(mesh, unplaced, place);
    return mesh;
}

}  // namespace veil::bake
