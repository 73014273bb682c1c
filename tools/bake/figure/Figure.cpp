/*
 * Builds a skinned figure from JSON: bones first, then meshes whose vertices are bound to those
 * bones. ReadSkeleton yields a flat list of bones, and its indices serve as joint numbers in all
 * the weights, so its order must hold until the nodes are made. AddPart shapes, mirrors and weighs
 * each part, once for the full body and again for each coarser mesh. BuildFigure then darkens the
 * creases, packs the texture atlas and lays out the model with the body's node before the bones.
 */
#include "bake/figure/Figure.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "bake/figure/Atlas.h"
#include "bake/model/Shapes.h"
#include "bake/model/Solids.h"

namespace veil::bake {
namespace {

/// How softly a vertex passes from one bone to the next: larger is sharper.
constexpr float BlendPower = 6;
/// World units that round off the blend where two bones are nearly as near.
constexpr float BlendSoftness = 0.3f;
/// How far, in world units, a surface darkens what faces it: a neck under a head, an armpit.
constexpr float ShadeReach = 1.4f;
/// How dark the most hidden crease gets, 0 to 1.
constexpr float ShadeDepth = 0.5f;

// `at` and `tip` are in the model's space, not relative to the parent. `parent` is an index into
// the same list, below the bone's own, or -1 for the root.
struct Bone {
    std::string name;
    int parent = -1;
    Vec3 at;
    Vec3 tip;
};

std::vector<Bone> ReadSkeleton(const Entry& skeleton) {
    std::vector<Bone> bones;
    // Returns the size of the list for an unknown name, which the callers compare against.
    const auto find = [&](const std::string& name) {
        return static_cast<int>(std::ranges::find(bones, name, &Bone::name) - bones.begin());
    };
    std::vector<bool> hasTip;
    const auto add = [&](const Bone& bone, bool tipGiven) {
        bones.push_back(bone);
        hasTip.push_back(tipGiven);
    };
    for (const auto& [name, entry] : skeleton.Members()) {
        entry.AllowOnly({"parent", "at", "tip"});
        // A sided bone adds its twin at once, so giving both "LeftArm" and "RightArm" also ends
        // here.
        if (find(name) < std::ssize(bones)) entry.Fail("is given twice");
        Bone bone{name, -1, entry.Get<Vec3>("at"), {}};
        if (entry.Has("parent")) {
            bone.parent = find(entry.Get<std::string>("parent"));
            if (bone.parent == std::ssize(bones)) entry["parent"].Fail("is not a bone given above");
        } else if (!bones.empty()) {
            entry.Fail("only the first bone may have no parent");
        }
        // Without a tip the bone is a point at first; the pass after the loop stretches it to a
        // child if it has one.
        bone.tip = entry.Get("tip", bone.at);
        add(bone, entry.Has("tip"));
        if (OtherSide(name) != name) {
            if (find(OtherSide(name)) < std::ssize(bones)) entry.Fail("its twin is made for it");
            const Vec3 flip{-1, 1, 1};
            // The twin hangs from its parent's twin: RightForeArm from RightArm. A parent in the
            // middle, such as Spine2, is its own other side and so is shared. The parent was added
            // earlier, together with its twin, so the search finds it.
            const int parent = bone.parent < 0 ? -1 : find(OtherSide(bones[bone.parent].name));
            add({OtherSide(name), parent, bone.at * flip, bone.tip * flip}, entry.Has("tip"));
        }
    }
    // A bone without a tip of its own ends where its first child begins.
    for (std::size_t i = bones.size(); i-- > 0;) {
        // Going from last to first lets the earliest child write last, so that its start is the
        // one kept.
        if (bones[i].parent >= 0 && !hasTip[bones[i].parent]) {
            bones[bones[i].parent].tip = bones[i].at;
        }
    }
    // A skeleton may have bones beyond these, but none of these may be missing.
    for (const std::string& suffix : RigBones()) {
        if (find(suffix) == std::ssize(bones))
            skeleton.Fail("the bone \"" + suffix + "\" is missing");
    }
    return bones;
}

// Projects the point on the segment and clamps to its ends. For a = (0, 0, 0), b = (0, 4, 0) and p
// = (3, 6, 0), t is 1.5, clamped to 1, and the distance is that to b, about 3.6. A bone of no
// length would divide by zero, so t is 0 there.
float SegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float t = LengthSquared(ab) > 0 ? Clamp01(Dot(p - a, ab) / LengthSquared(ab)) : 0;
    return Distance(p, a + ab * t);
}

/// Up to four bones of `candidates` for the point, weighted by how near each one is.
void Weigh(const Vec3& p, const std::vector<int>& candidates, const std::vector<Bone>& bones,
           glm::ivec4& joints, Vec4& weights) {
    std::vector<std::pair<float, int>> near;
    for (const int bone : candidates) {
        near.emplace_back(SegmentDistance(p, bones[bone].at, bones[bone].tip), bone);
    }
    // Pairs sort by distance, then by bone index, so that equally near bones come out in the same
    // order each time.
    std::ranges::sort(near);
    near.resize(std::min<std::size_t>(near.size(), 4));
    // With fewer than four candidates the remaining slots keep joint 0 and weight 0.
    joints = {};
    weights = {};
    float total = 0;
    for (std::size_t k = 0; k < near.size(); ++k) {
        // The nearest bone gets 1 and the others a share of that. At distances 0.2 and 0.7 the
        // second gets (0.5 / 1.0)^6, about 0.016, so after the division by the total the weights
        // are about 0.985 and 0.015. The softness also keeps the divisor above zero for a point
        // right on a bone.
        const float w =
            std::pow((near[0].first + BlendSoftness) / (near[k].first + BlendSoftness), BlendPower);
        joints[k] = near[k].second;
        weights[k] = w;
        total += w;
    }
    weights /= total;
}

// For the mirrored copy each name is swapped for its twin, while names without a side stay. The
// list is never empty on return, which Weigh relies on when it divides by the total.
std::vector<int> PartBones(const Entry& list, const std::vector<Bone>& bones, bool otherSide) {
    std::vector<int> found;
    for (const Entry& item : list.Items()) {
        std::string name = item.As<std::string>();
        if (otherSide) name = OtherSide(name);
        const auto bone = std::ranges::find(bones, name, &Bone::name);
        if (bone == bones.end()) item.Fail("is not a bone of the skeleton");
        found.push_back(static_cast<int>(bone - bones.begin()));
    }
    if (found.empty()) list.Fail("needs a bone");
    return found;
}

/// Darkens each vertex by the surface that lies close in front of it, which gives the white
/// body its creases under any light. Each vertex stands for a third of its triangles' area.
void ShadeCreases(Mesh& body) {
    const std::size_t n = body.positions.size();
    std::vector<float> area(n);
    for (std::size_t i = 0; i < body.indices.size(); i += 3) {
        const Vec3 a = body.positions[body.indices[i]], b = body.positions[body.indices[i + 1]],
                   c = body.positions[body.indices[i + 2]];
        // The cross product's length is twice the triangle's area, so a sixth of it is a third of
        // the area.
        const float third = Length(Cross(b - a, c - a)) / 6;
        for (int k = 0; k < 3; ++k) area[body.indices[i + k]] += third;
    }
    // Cells are as wide as the reach, so whatever is within reach of a vertex lies in its own cell
    // or one of the 26 around it. The floor matters below zero, where plain truncation would merge
    // two cells into cell 0.
    const auto cellOf = [](const Vec3& p) { return glm::ivec3(glm::floor(p / ShadeReach)); };
    std::map<std::tuple<int, int, int>, std::vector<std::uint32_t>> cells;
    for (std::uint32_t v = 0; v < n; ++v) {
        const glm::ivec3 c = cellOf(body.positions[v]);
        cells[{c.x, c.y, c.z}].push_back(v);
    }
    const float disc = Pi * ShadeReach * ShadeReach;
    for (std::uint32_t v = 0; v < n; ++v) {
        const Vec3 p = body.positions[v], normal = body.normals[v];
        const glm::ivec3 c = cellOf(p);
        float hidden = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find({c.x + dx, c.y + dy, c.z + dz});
                    if (found == cells.end()) continue;
                    for (const std::uint32_t q : found->second) {
                        const Vec3 d = body.positions[q] - p;
                        const float distance = Length(d);
                        // The lower limit skips the vertex itself and its doubles at the same
                        // place, and avoids a division by zero.
                        if (distance < 1e-3f || distance > ShadeReach) continue;
                        // Only what faces back at this vertex, and stands in front of it.
                        const float facing = Dot(d / distance, normal);
                        // The 0.15 leaves out what lies more than about 81 degrees off the normal,
                        // so that a nearly flat surface doesn't darken itself.
                        if (facing < 0.15f || Dot(body.normals[q], d) > 0) continue;
                        // Falls from 1 at contact to 0 at the edge of the reach, and is squared
                        // below, so that the shade fades out with no visible border.
                        const float near = 1 - distance / ShadeReach;
                        hidden += area[q] * facing * near * near;
                    }
                }
            }
        }
        // If the hidden sum is a tenth of the disc, the shade is multiplied by 1 - 0.5 * 0.5 =
        // 0.75; from a fifth on it stays at 0.5. This multiplies the part's own shade. Only
        // positions, normals and areas feed the sum, so the order of the vertices doesn't matter.
        body.shade[v] *= 1 - ShadeDepth * Clamp01(hidden / disc * 5.0f);
    }
}

void AddPart(Mesh& body, const Entry& part, const std::vector<Bone>& bones, float detail = 1) {
    part.AllowOnly({"bones", "shape", "mirror", "shade"});
    const Mesh shape = BuildShape(part["shape"], detail);
    const float shade = part.Get("shade", 1.0f);
    if (shade < 0 || shade > 1) part["shade"].Fail("must be from 0 to 1");
    const bool mirror = part.Get("mirror", false);
    for (const bool otherSide : {false, true}) {
        if (otherSide && !mirror) break;
        const std::vector<int> candidates = PartBones(part["bones"], bones, otherSide);
        const std::size_t first = body.positions.size();
        Append(body, shape, Compose({}, {}, {otherSide ? -1.0f : 1.0f, 1, 1}));
        // Resizing fills just the new elements at the end, so earlier parts keep their own shade.
        body.shade.resize(body.positions.size(), shade);
        body.joints.resize(body.positions.size());
        body.weights.resize(body.positions.size());
        for (std::size_t v = first; v < body.positions.size(); ++v) {
            // The mesh is already mirrored here, so the distances are measured against the other
            // side's bones in place.
            Weigh(body.positions[v], candidates, bones, body.joints[v], body.weights[v]);
        }
    }
}

}  // namespace

// This order is also the order of the tracks in a clip.
const std::vector<std::string>& RigBones() {
    static const std::vector<std::string> bones = {
        "Hips",      "Spine1",      "Spine2",   "Neck",       "Head",         "HeadTop_End",
        "LeftArm",   "LeftForeArm", "LeftHand", "RightArm",   "RightForeArm", "RightHand",
        "LeftUpLeg", "LeftLeg",     "LeftFoot", "RightUpLeg", "RightLeg",     "RightFoot"};
    return bones;
}

std::string OtherSide(const std::string& name) {
    if (name.starts_with("Left")) return "Right" + name.substr(4);
    if (name.starts_with("Right")) return "Left" + name.substr(5);
    return name;
}

int FindBone(const Model& model, const std::string& suffix) {
    // The whole name is compared, so "Head" doesn't find "HeadTop_End".
    const auto found = std::ranges::find(model.nodes, BonePrefix + suffix, &Node::name);
    return found == model.nodes.end() ? -1 : static_cast<int>(found - model.nodes.begin());
}

Model BuildFigure(const Entry& figure) {
    // "holds" and "poseThumbnails" are let through but not read here.
    figure.AllowOnly({"skeleton", "parts", "color", "roughness", "holds", "poseThumbnails"});
    const std::vector<Bone> bones = ReadSkeleton(figure["skeleton"]);

    Mesh body;
    for (const Entry& part : figure["parts"].Items()) AddPart(body, part, bones);
    if (body.indices.empty()) figure["parts"].Fail("makes no triangles");
    // The same parts, coarser and bent by the same bones: two painted on the same texture that
    // stand in for the body as it looks smaller, and a coarser one still that casts the shadow,
    // where only its outline is seen.
    Mesh middle, coarse, caster;
    for (const Entry& part : figure["parts"].Items()) {
        AddPart(middle, part, bones, MiddleDetail);
        AddPart(coarse, part, bones, CoarseDetail);
        AddPart(caster, part, bones, CasterDetail);
    }
    // Creases are worked out on each finished mesh, since they come from neighbouring parts as
    // well. This has to precede the packing, which takes the shaded meshes.
    ShadeCreases(body);
    ShadeCreases(middle);
    ShadeCreases(coarse);
    // An empty shade makes the writer leave the vertex colours out of the shadow mesh.
    caster.shade.clear();
    const std::array<Mesh*, 2> coarser{&middle, &coarse};
    PackAtlas(body, coarser);

    Model model;
    model.materials.push_back({.name = "Body",
                               .color = figure.Get("color", Colors::White),
                               .roughness = figure.Get("roughness", 0.5f)});
    // The order of these four must match the mesh numbers given to the "Body" node below: body 0,
    // caster 1, coarse 2, middle 3.
    model.meshes.push_back(std::move(body));
    model.meshes.push_back(std::move(caster));
    model.meshes.push_back(std::move(coarse));
    model.meshes.push_back(std::move(middle));
    model.nodes.push_back(
        {.name = "Body", .mesh = 0, .shadowMesh = 1, .coarseMesh = 2, .middleMesh = 3});
    // This is 1, as "Body" is node 0. Bone i becomes node i + 1 and entry i of `joints`, which is
    // how the joint numbers in the weights lead to the right node.
    const int firstBone = static_cast<int>(model.nodes.size());
    for (const Bone& bone : bones) {
        // Bones are bound without rotation, so a plain difference gives the local position: a
        // child at (2, 14, 0) under a parent at (0, 10, 0) sits at (2, 4, 0).
        const Vec3 parentAt = bone.parent < 0 ? Vec3{} : bones[bone.parent].at;
        model.nodes.push_back({.name = BonePrefix + bone.name,
                               .parent = bone.parent < 0 ? -1 : firstBone + bone.parent,
                               .position = bone.at - parentAt});
        model.joints.push_back(static_cast<int>(model.nodes.size()) - 1);
    }
    return model;
}

}  // namespace veil::bake
