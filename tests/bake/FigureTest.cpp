/*
 * Tests the baked figures: the texture packing on a small made-up mesh, then each character's rig,
 * skin, poses, gun and simplified meshes, and last the errors for faulty figure descriptions. The
 * character tests share one parameterised suite and load the real assets by name, so changing an
 * asset can fail them as readily as changing the code. Limits on size and position are in model
 * units.
 */
#include <gtest/gtest.h>

#include "bake/figure/Atlas.h"
#include "bake/figure/Characters.h"
#include "bake/figure/Figure.h"
#include "bake/portrait/Posing.h"

namespace veil::bake {
namespace {

const std::filesystem::path Assets = VEILSKIN_ASSETS;
const std::vector<std::string> Characters = {"Vuzo", "Vavi", "Bot"};
constexpr float CapsuleRadius = 2.2f;

// The model needs a node named "Body". The result refers into the model, which must outlive its
// use.
const Mesh& BodyOf(const Model& model) {
    return model.meshes.at(std::ranges::find(model.nodes, std::string("Body"), &Node::name)->mesh);
}

/// How many texels of a grid lie inside more than one triangle of the texture layout.
int OverlappingTexels(const Mesh& mesh, int grid) {
    std::vector<int> cover(grid * grid);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.uvs[mesh.indices[i]] * float(grid);
        const Vec2 b = mesh.uvs[mesh.indices[i + 1]] * float(grid);
        const Vec2 c = mesh.uvs[mesh.indices[i + 2]] * float(grid);
        // Twice the signed area of the triangle p, q, r: for (0,0), (4,0), (0,4) it gives 16, and
        // the sign flips with the winding.
        const auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const float area = edge(a, b, c);
        // A triangle with no area covers no texel, and dividing by its area below would give
        // meaningless weights.
        if (std::abs(area) < 1e-9f) continue;
        // The triangle's bounding box, clamped to the grid so that coordinates outside the texture
        // cannot index past the counters.
        const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(glm::min(a, glm::min(b, c)))), 0);
        const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(glm::max(a, glm::max(b, c)))), grid);
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                const float s = edge(b, c, p) / area, t = edge(c, a, p) / area;
                // Dividing by the signed area makes either winding work. In the triangle (0,0),
                // (4,0), (0,4) the texel centre (1.5, 1.5) gets s = 0.25 and t = 0.375 and counts;
                // (2.5, 1.5) gets s = 0, lies on the slanted edge and does not. The strict
                // comparisons keep neighbours that share an edge from counting as an overlap.
                if (s > 0 && t > 0 && s + t < 1) ++cover[y * grid + x];
            }
        }
    }
    return static_cast<int>(std::ranges::count_if(cover, [](int n) { return n > 1; }));
}

TEST(Atlas, SeparatesCopiesAndGivesThemTheSameDensity) {
    // Two squares that share their texture coordinates, one twice the size of the other.
    Mesh mesh;
    for (const float size : {1.0f, 2.0f}) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            // The squares lie at depths 10 and 20, apart in space, while their identical texture
            // coordinates make them overlap completely until they are packed.
            mesh.positions.emplace_back(corner * size, size * 10);
            mesh.uvs.push_back(corner);
        }
        mesh.indices.insert(mesh.indices.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    PackAtlas(mesh, {}, {.texels = 64, .padding = 2});

    EXPECT_EQ(OverlappingTexels(mesh, 64), 0);
    // Vertices 0 to 3 belong to the small square and 4 to 7 to the large one, so these are
    // matching sides. Equal density means that the side twice as long in space is twice as long in
    // the texture.
    const float small = Length(mesh.uvs[1] - mesh.uvs[0]);
    const float large = Length(mesh.uvs[5] - mesh.uvs[4]);
    EXPECT_NEAR(large / small, 2.0f, 1e-3f);
    for (const Vec2& uv : mesh.uvs) {
        EXPECT_GE(std::min(uv.x, uv.y), 0.0f);
        EXPECT_LE(std::max(uv.x, uv.y), 1.0f);
    }
}

class Character : public testing::TestWithParam<std::string> {};

TEST_P(Character, HasTheRigAndAFullySkinnedBody) {
    const Model model = CharacterModel(Assets, GetParam());
    for (const std::string& bone : RigBones()) EXPECT_GE(FindBone(model, bone), 0) << bone;
    const Mesh& body = BodyOf(model);
    ASSERT_EQ(body.weights.size(), body.positions.size());
    // The assertions stop at the first bad vertex, which avoids a failure for each of the others.
    // Joint indices are checked even where the weight is zero, so unused slots must hold a valid
    // index too.
    for (std::size_t v = 0; v < body.weights.size(); ++v) {
        const Vec4 w = body.weights[v];
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << "vertex " << v;
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(w[k], 0.0f);
            ASSERT_LT(body.joints[v][k], std::ssize(model.joints));
        }
    }
}

TEST_P(Character, PaintsOntoATextureLayoutWithoutOverlaps) {
    const Model model = CharacterModel(Assets, GetParam());
    EXPECT_EQ(OverlappingTexels(BodyOf(model), 512), 0);
}

TEST_P(Character, StandsFourteenHighOverItsPivot) {
    // The temporary model lives until the end of this statement, long enough for the reference
    // that BodyOf returns.
    const Bounds bounds = BodyOf(CharacterModel(Assets, GetParam())).ComputeBounds();
    EXPECT_NEAR(bounds.min.y, -FloorBelowPivot, 0.05f);
    // The top of the body may lie anywhere from 6.4 to 7.6 above the pivot.
    EXPECT_NEAR(bounds.max.y, 7.0f, 0.6f);
    // Limits the depth to 2.5 in front and behind; the width is not checked here.
    EXPECT_LE(std::max(bounds.max.z, -bounds.min.z), CapsuleRadius + 0.3f);
}

TEST_P(Character, KeepsEveryPoseOnTheFloorAndOverTheCapsule) {
    const BakedFigure figure = LoadFigure(Assets, GetParam());
    for (const ClipInfo& info : figure.clips) {
        if (!info.layer.empty()) continue;
        // Samples the poses at the key times of the clip's first track, so a clip needs at least
        // one track, and poses between keys go unchecked.
        for (const float time : info.clip.tracks[0].times) {
            SCOPED_TRACE(info.clip.name + " at " + std::to_string(time));
            const Bounds body = BodyBounds(figure.model, info.clip, time);
            EXPECT_NEAR(body.min.y, -FloorBelowPivot, 0.01f);
            const Vec3 centre = body.Center();
            // Measures the distance on the ground plane from the pivot's axis to the middle of the
            // body's bounding box; single limbs may reach further out.
            EXPECT_LE(Length(Vec2(centre.x, centre.z)), CapsuleRadius);
        }
    }
}

TEST_P(Character, HoldsTheGunInactiveWithItsBarrelAheadWhileAiming) {
    const Model model = CharacterModel(Assets, GetParam());
    const auto gun = std::ranges::find(model.nodes, std::string("gun"), &Node::name);
    // This character must have no gun at all, and the checks below would have nothing to look at.
    if (GetParam() == "Bot") {
        EXPECT_EQ(gun, model.nodes.end());
        return;
    }
    ASSERT_NE(gun, model.nodes.end());
    EXPECT_FALSE(gun->active);
    EXPECT_EQ(gun->parent, FindBone(model, "RightHand"));
    const auto hold = std::ranges::find(model.clips, std::string("GunHold"), &Clip::name);
    ASSERT_NE(hold, model.clips.end());
    // The gun's index comes from the unposed model and is used on the posed one, so posing must
    // keep the order of the nodes.
    const Model posed = Posed(model, *hold);
    const Vec3 barrel =
        TransformVector(posed.ModelMatrix(gun - model.nodes.begin()), Axis::Forward);
    // Both vectors have unit length, so the product is the cosine of the angle between them: 0.999
    // allows about 2.6 degrees.
    EXPECT_GT(Dot(Normalized(barrel), Axis::Forward), 0.999f);
    // Each of its parts casts its shadow with a coarser copy of itself.
    for (const Node& node : model.nodes) {
        if (node.parent != gun - model.nodes.begin()) continue;
        // Stops before a negative index could reach the mesh list below.
        ASSERT_GE(node.shadowMesh, 0) << node.name;
        EXPECT_LT(model.meshes[node.shadowMesh].indices.size(),
                  model.meshes[node.mesh].indices.size() / 2)
            << node.name;
    }
}

TEST_P(Character, CastsItsShadowWithACoarserCopyThatKeepsItsOutlineInEveryPose) {
    const BakedFigure figure = LoadFigure(Assets, GetParam());
    const Node& node = *std::ranges::find(figure.model.nodes, std::string("Body"), &Node::name);
    ASSERT_GE(node.shadowMesh, 0);
    const Mesh& caster = figure.model.meshes[node.shadowMesh];
    // Multiplying avoids the rounding of an integer division: for a body of 3000 indices, 999 pass
    // and 1002 fail.
    EXPECT_LT(caster.indices.size() * 3, figure.model.meshes[node.mesh].indices.size())
        << "under a third of the triangles";
    ASSERT_EQ(caster.joints.size(), caster.positions.size()) << "bent by the same bones";
    for (const ClipInfo& info : figure.clips) {
        if (!info.layer.empty()) continue;
        // One pose per clip, halfway to the last key: a clip that ends at 1.2 is checked at 0.6.
        const float time = info.clip.tracks[0].times.back() / 2;
        SCOPED_TRACE(info.clip.name + " at " + std::to_string(time));
        const Model posed = Posed(figure.model, info.clip, time);
        const Bounds drawn = posed.meshes[node.mesh].ComputeBounds();
        const Bounds cast = posed.meshes[node.shadowMesh].ComputeBounds();
        // Compares opposite corners of the two bounding boxes, so it notices a lost extremity but
        // not a dent within the outline.
        EXPECT_LT(Distance(drawn.min, cast.min), 0.3f);
        EXPECT_LT(Distance(drawn.max, cast.max), 0.3f);
    }
}

TEST_P(Character, StandsInForTheBodyAsItLooksSmallerWithCoarserCopiesPaintedOnTheSameTexture) {
    const BakedFigure figure = LoadFigure(Assets, GetParam());
    const Node& node = *std::ranges::find(figure.model.nodes, std::string("Body"), &Node::name);
    ASSERT_GE(node.coarseMesh, 0);
    ASSERT_GE(node.middleMesh, 0);
    const Mesh& body = figure.model.meshes[node.mesh];
    EXPECT_LT(figure.model.meshes[node.coarseMesh].indices.size(),
              figure.model.meshes[node.middleMesh].indices.size());
    // A spot painted on the body shows at the same place on the copy: each corner of the copy
    // reads the texture where the body does at the nearest point of its surface, within a few
    // texels. Where patches meet, either side's reading will do. Where the body has a sharp edge
    // between two patches that the copy's fewer rows step over, a row of the copy reads the
    // patch beside it: a few corners at most.
    struct Reading {
        float distance;
        Vec2 uv;
    };
    // Gives one reading per triangle of the body instead of the single nearest, because at a seam
    // two triangles touch the same point with different texture coordinates.
    const auto closest = [&](const Vec3& p) {
        std::vector<Reading> readings;
        for (std::size_t i = 0; i < body.indices.size(); i += 3) {
            const std::uint32_t k[3] = {body.indices[i], body.indices[i + 1], body.indices[i + 2]};
            const Vec3 a = body.positions[k[0]], ab = body.positions[k[1]] - a,
                       ac = body.positions[k[2]] - a;
            // The nearest point, from a few steps over the triangle's two edges.
            float best = 1e9f;
            Vec2 at;
            for (int su = 0; su <= 8; ++su) {
                // Keeping su + sv within 8 keeps the samples inside the triangle, 45 of them with
                // its edges and corners. The distance found is therefore never less than the true
                // one, and may be slightly more.
                for (int sv = 0; su + sv <= 8; ++sv) {
                    const float u = su / 8.0f, v = sv / 8.0f;
                    const float d = Distance(a + ab * u + ac * v, p);
                    if (d < best) {
                        best = d;
                        at = {u, v};
                    }
                }
            }
            // Blends the corners' coordinates by the sample's weights: at (0.25, 0.5) they are
            // 0.25, 0.25 and 0.5.
            const Vec2 uv =
                body.uvs[k[0]] * (1 - at.x - at.y) + body.uvs[k[1]] * at.x + body.uvs[k[2]] * at.y;
            readings.push_back({best, uv});
        }
        return readings;
    };
    for (const int copy : {node.middleMesh, node.coarseMesh}) {
        SCOPED_TRACE(copy == node.middleMesh ? "the middle copy" : "the coarse copy");
        const Mesh& coarse = figure.model.meshes[copy];
        // For a body of 6000 indices a copy must have fewer than 4000.
        EXPECT_LT(coarse.indices.size() * 3, body.indices.size() * 2) << "under two thirds";
        ASSERT_EQ(coarse.joints.size(), coarse.positions.size()) << "bent by the same bones";
        ASSERT_EQ(coarse.shade.size(), coarse.positions.size()) << "shaded in its creases";
        std::vector<bool> used(coarse.positions.size());
        // Vertices that no triangle refers to are not drawn, so their texture coordinates do not
        // matter.
        for (const std::uint32_t v : coarse.indices) used[v] = true;
        int misplaced = 0;
        for (std::size_t v = 0; v < coarse.positions.size(); ++v) {
            if (!used[v]) continue;
            const std::vector<Reading> readings = closest(coarse.positions[v]);
            const float nearest = std::ranges::min(readings, {}, &Reading::distance).distance;
            // If the nearest surface is 0.10 away, triangles up to 0.15 away may answer as well,
            // which admits both sides of a seam. One matching reading is enough, within 0.02 of
            // the texture's width.
            const bool close = std::ranges::any_of(readings, [&](const Reading& r) {
                return r.distance < nearest + 0.05f && glm::distance(r.uv, coarse.uvs[v]) < 0.02f;
            });
            if (!close) ++misplaced;
        }
        // The division rounds down: 1000 vertices allow 25 misplaced ones, fewer than 40 allow
        // none. The total includes the unused vertices skipped above.
        EXPECT_LE(misplaced, std::ssize(coarse.positions) / 40)
            << "of " << coarse.positions.size() << " corners";
    }
}

// Runs each TEST_P above once per name in Characters, so a new name there gets the whole set of
// checks.
INSTANTIATE_TEST_SUITE_P(Assets, Character, testing::ValuesIn(Characters));

TEST(Figure, NamesTheFileAndEntryOfAMistake) {
    const std::string bones = R"("Hips": {"at": [0, 0, 0]})";
    // The first case misspells the parent "Hips" as "Hip", the second leaves out a required bone,
    // and the third adds an unknown key. A missing bone has no entry to point to, so there the
    // message itself is expected instead of a path.
    const struct {
        std::string skeleton;
        std::string parts;
        std::string named;
    } cases[] = {
        {bones + R"(, "Spine1": {"parent": "Hip", "at": [0, 1, 0]})", "[]",
         "/skeleton/Spine1/parent"},
        {bones, "[]", "the bone \"Spine1\" is missing"},
        {bones + R"(, "Spine1": {"at": [0, 1, 0], "size": 2})", "[]", "/skeleton/Spine1/size"},
    };
    for (const auto& c : cases) {
        const Entry entry = Entry::Parse(
            R"({"skeleton": {)" + c.skeleton + R"(}, "parts": )" + c.parts + "}", "Figure.json");
        try {
            // Only the exception matters, so the built figure is dropped; reaching the next line
            // means that the mistake was accepted.
            BuildFigure(entry);
            ADD_FAILURE() << c.named;
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find("Figure.json"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace veil::bake
