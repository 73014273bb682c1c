/*
 * Bakes the small test figure to a .glb file, reads the bytes back with GltfScene::Read and
 * compares the result with the model that went in, field by field. Expected values come mostly
 * from the baked model itself, and some are written out as numbers that match SmallFigure, so a
 * change there has to be followed here. A second test feeds in broken bytes and expects
 * DamagedResource.
 */
#include <gtest/gtest.h>

#include "TestModel.h"
#include "engine/render/gltf/GltfScene.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

float TurnBetween(const Quat& a, const Quat& b) { return AngleBetween(a, b); }

class GltfSceneTest : public testing::Test {
protected:
    // The process id keeps test programs running at the same time from writing over each other's
    // file. Tests within one process share the name, and the destructor removes the file after
    // each.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("gltf-scene-" + std::to_string(::getpid()) + ".glb");
    ~GltfSceneTest() override { std::filesystem::remove(file); }
};

TEST_F(GltfSceneTest, ReadsBackWhatTheBakerWrote) {
    const bake::Model baked = test::SmallFigure();
    // The string from Baked ends with this statement, so the scene must not lean on those bytes
    // afterwards.
    const GltfScene scene = GltfScene::Read(AsBytes(test::Baked(baked, file)));

    ASSERT_EQ(scene.meshes.size(), 3u);
    const GltfScene::Mesh& body = scene.meshes[0];
    const bake::Mesh& source = baked.meshes[0];
    EXPECT_EQ(body.geometry.positions, source.positions);
    EXPECT_EQ(body.geometry.indices, source.indices) << "the winding comes back as it was";
    for (std::size_t i = 0; i < source.uvs.size(); ++i) {
        EXPECT_NEAR(body.geometry.uvs[i].x, source.uvs[i].x, 1e-6f);
        EXPECT_NEAR(body.geometry.uvs[i].y, source.uvs[i].y, 1e-6f);
        EXPECT_NEAR(Distance(body.geometry.normals[i], source.normals[i]), 0, 1e-6f);
        // Shade comes back as a byte: 0.25 * 255 = 63.75, which rounds to 64.
        EXPECT_EQ(body.colors[i].g, RoundToInt(source.shade[i] * 255));
        EXPECT_EQ(body.weights[i], source.weights[i]);
    }
    EXPECT_EQ(body.joints[2], glm::u16vec4(0, 1, 0, 0));
    ASSERT_EQ(body.parts.size(), 1u);
    EXPECT_EQ(body.parts[0].material, 0);
    EXPECT_EQ(body.parts[0].indexCount, 12u);

    ASSERT_EQ(scene.nodes.size(), baked.nodes.size());
    for (std::size_t i = 0; i < baked.nodes.size(); ++i) {
        const bake::Node& want = baked.nodes[i];
        const GltfScene::Node& got = scene.nodes[i];
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.parent, want.parent);
        EXPECT_NEAR(Distance(got.position, want.position), 0, 1e-6f) << want.name;
        EXPECT_NEAR(TurnBetween(got.rotation, want.rotation), 0, 1e-3f) << want.name;
        EXPECT_EQ(got.scale, want.scale);
        EXPECT_EQ(got.tag, want.tag);
        EXPECT_EQ(got.collider, want.collider);
        EXPECT_EQ(got.active, want.active);
        EXPECT_EQ(got.frontPlane, want.frontPlane) << want.name;
        EXPECT_EQ(got.shadowMesh, want.shadowMesh) << want.name;
        EXPECT_EQ(got.coarseMesh, want.coarseMesh) << want.name;
        EXPECT_EQ(got.middleMesh, want.middleMesh) << want.name;
        // This catches a box present on one side alone; the check below then reads the boxes when
        // both exist.
        EXPECT_EQ(got.encloses.has_value(), want.encloses.has_value()) << want.name;
        if (got.encloses && want.encloses) {
            EXPECT_EQ(got.encloses->min, want.encloses->min);
            EXPECT_EQ(got.encloses->max, want.encloses->max);
        }
    }
    EXPECT_EQ(scene.nodes[1].path, "mixamorig:Hips/mixamorig:Spine");
    // The roots are the nodes without a parent: Hips, Body and Floor. Spine hangs under node 0 and
    // gun under node 1.
    EXPECT_EQ(scene.roots, (std::vector<int>{0, 2, 3}));
    // Body's mesh has joints and so gets the one skin; Floor's has none, which reads as -1.
    EXPECT_EQ(scene.nodes[2].skin, 0);
    EXPECT_EQ(scene.nodes[3].skin, -1);

    ASSERT_EQ(scene.skins.size(), 1u);
    EXPECT_EQ(scene.skins[0].joints, baked.joints);
    for (std::size_t j = 0; j < baked.joints.size(); ++j) {
        // Bound where the joint stands: the bind pose undoes the joint's place in the model.
        const Mat4 undone = scene.skins[0].bindPoses[j] * baked.ModelMatrix(baked.joints[j]);
        // The product should be the identity, compared column by column.
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(glm::length(undone[c] - Mat4(1)[c]), 0, 1e-5f) << j;
        }
    }

    ASSERT_EQ(scene.materials.size(), 2u);
    const GltfScene::Material& skin = scene.materials[0];
    EXPECT_EQ(skin.name, "Skin");
    EXPECT_NEAR(ColorDist(skin.baseColor, baked.materials[0].color), 0, 1e-4f);
    EXPECT_NEAR(ColorDist(skin.emission, baked.materials[0].emission), 0, 1e-4f);
    EXPECT_FLOAT_EQ(skin.metallic, 0.25f);
    EXPECT_FLOAT_EQ(skin.roughness, 0.7f);
    // A material without a texture has -1, so this has to stop the test before the index is used.
    ASSERT_GE(skin.texture, 0);
    const Picture& picture = *scene.textures[skin.texture].picture;
    EXPECT_EQ(picture.pixels, baked.materials[0].texture->pixels);
    EXPECT_TRUE(scene.textures[skin.texture].repeat);
    EXPECT_EQ(scene.materials[1].texture, -1);

    ASSERT_EQ(scene.clips.size(), 1u);
    const AnimationClip& wave = *scene.clips[0];
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_FLOAT_EQ(wave.Length(), 1);
    ASSERT_EQ(wave.tracks.size(), 1u);
    EXPECT_EQ(wave.tracks[0].path, "mixamorig:Hips/mixamorig:Spine");
    BonePose pose;
    // Half a second is exactly the clip's middle key, so the expected pose is that key's own: x at
    // 1 and a turn of 40 degrees about z.
    wave.tracks[0].Sample(0.5f, pose);
    EXPECT_NEAR(Distance(pose.position, {1, 2, 0.25f}), 0, 1e-6f);
    EXPECT_NEAR(TurnBetween(pose.rotation, FromEuler({0, 0, 40})), 0, 1e-3f);
}

TEST_F(GltfSceneTest, ADamagedFileIsReportedAsDamaged) {
    const std::string good = test::Baked(test::SmallFigure(), file);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;
    // These are text that is no model, a file cut in half, and one that ends 40 bytes in, soon
    // after its header.
    for (const std::string& bad :
         {std::string("not a model"), good.substr(0, good.size() / 2), good.substr(0, 40)}) {
        EXPECT_THROW(GltfScene::Read(AsBytes(bad)), DamagedResource);
    }
    // A flipped byte in the middle lands in the data, which may still read; it must not crash.
    try {
        // DamagedResource is an accepted outcome here. An exception of another type passes the
        // catch and fails the test.
        GltfScene::Read(AsBytes(flipped));
    } catch (const DamagedResource&) {
    }
}

}  // namespace
}  // namespace veil
