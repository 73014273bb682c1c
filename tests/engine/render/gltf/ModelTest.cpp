/*
 * Loads the baked figure the way a game would, by resource name through a World, and checks the
 * objects that Model::Instantiate builds. The fixture writes the .glb into a temporary asset
 * folder, and LoadResource finds it by its path there without the extension. From there the tests
 * follow the figure into its neighbours: the animator that bends the skin, the physics that a
 * solid node takes part in, and the log that reports a damaged file.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "TestModel.h"
#include "bake/portrait/Posing.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Enclosure.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

/// A world whose assets hold the small figure as "Characters/Figure".
class ModelTest : public testing::Test {
protected:
    // The path is the same on every call within a process, so the world, the constructor and the
    // destructor agree on it without storing it.
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("model-test-" + std::to_string(::getpid()));
    }
    // Members are built first, so the world already has its asset folder set when the file is
    // written. The write also leaves a Characters folder in place, which later tests use for files
    // of their own.
    ModelTest() { test::Baked(baked, Folder() / "Characters/Figure.glb"); }
    ~ModelTest() override { std::filesystem::remove_all(Folder()); }

    // Declared before the world and ready before the constructor body, which writes it to disk.
    // Tests also use it as the source of expected values.
    bake::Model baked = test::SmallFigure();
    World world{{.assetFolder = Folder()}};
};

TEST_F(ModelTest, BuildsTheTreeWithRenderersBonesAndAnimator) {
    const auto model = LoadResource<Model>("Characters/Figure");
    ASSERT_TRUE(model);
    Object& figure = model->Instantiate();
    EXPECT_EQ(figure.name, "Figure");

    Object* spine = figure.Child("mixamorig:Hips/mixamorig:Spine");
    ASSERT_TRUE(spine);
    EXPECT_NEAR(Distance(spine->LocalPosition(), baked.nodes[1].position), 0, 1e-6f);
    Object* floor = figure.Child("Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->tag, "Ground");
    // The gun is found although it is inactive, and its parent stays active.
    EXPECT_FALSE(spine->Child("gun")->ActiveSelf());
    EXPECT_TRUE(spine->ActiveSelf());
    ASSERT_TRUE(floor->Get<MeshRenderer>());
    EXPECT_EQ(floor->Get<MeshRenderer>()->frontPlane, baked.nodes[3].frontPlane);
    ASSERT_TRUE(floor->Get<Enclosure>());
    EXPECT_EQ(floor->Get<Enclosure>()->inside.max, baked.nodes[3].encloses->max);
    EXPECT_FALSE(figure.Child("Body")->Get<Enclosure>());

    auto* body = figure.Child("Body")->Get<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    ASSERT_EQ(body->bones.size(), 2u);
    EXPECT_EQ(body->bones[1].Get(), spine);
    const Material& skin = *body->SharedMaterial();
    // Smoothness is the reverse of the file's roughness: 1 - 0.7 = 0.3.
    EXPECT_NEAR(skin.smoothness, 0.3f, 1e-6f);
    EXPECT_NEAR(skin.metallic, 0.25f, 1e-6f);
    ASSERT_TRUE(skin.baseMap);
    EXPECT_EQ(skin.baseMap->Pixels().pixels, baked.materials[0].texture->pixels);
    EXPECT_EQ(skin.baseMap->wrap, Texture::Wrap::Repeat);
    // Vertex 4 has a shade of 0.25, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(body->mesh->colors[4].r, 64);
    ASSERT_TRUE(body->shadowMesh) << "the coarser strip casts its shadow";
    EXPECT_EQ(body->shadowMesh->VertexCount(), 4u);
    EXPECT_EQ(body->shadowMesh->skin.bindPoses, body->mesh->skin.bindPoses);
    // The node names mesh 2 for its shadow, coarse and middle meshes, so one loaded mesh has to
    // serve in all three places.
    EXPECT_EQ(body->coarseMesh, body->shadowMesh) << "one mesh for all three";
    EXPECT_EQ(body->middleMesh, body->shadowMesh);

    auto* animator = figure.Get<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->FindClip("Wave"));
    // No frame has run and no controller file exists, so the figure's single clip is the starting
    // state by itself.
    EXPECT_TRUE(animator->IsInState("Wave"));

    // Two copies share what was loaded, and each has its own objects.
    Object& second = model->Instantiate();
    EXPECT_NE(second.Child("Body"), figure.Child("Body"));
    EXPECT_EQ(second.Child("Body")->Get<SkinnedMeshRenderer>()->mesh, body->mesh);
    EXPECT_EQ(second.Child("Body")->Get<SkinnedMeshRenderer>()->shadowMesh, body->shadowMesh);
    EXPECT_EQ(second.Child("Body")->Get<SkinnedMeshRenderer>()->coarseMesh, body->coarseMesh);
    EXPECT_EQ(second.Child("Body")->Get<SkinnedMeshRenderer>()->middleMesh, body->middleMesh);
}

TEST_F(ModelTest, PosesTheSkinAsTheBakerDoes) {
    Object& figure = LoadResource<Model>("Characters/Figure")->Instantiate();
    const auto* body = figure.Child("Body")->Get<SkinnedMeshRenderer>();
    // An ASSERT in here leaves the lambda but not the test. The label and vertex index in the
    // message tell which pose and point failed.
    const auto expectSkin = [&](const bake::Model& want, const char* when) {
        Geometry posed;
        body->BakeMesh(posed);
        const std::vector<Vec3>& positions = want.meshes[0].positions;
        ASSERT_EQ(posed.positions.size(), positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_NEAR(Distance(posed.positions[i], positions[i]), 0, 1e-4f) << when << i;
        }
        EXPECT_EQ(posed.indices, want.meshes[0].indices);
    };
    // The body node and the figure both stand at the origin unturned, so baked positions can be
    // compared directly with the model's.
    expectSkin(baked, "bound ");

    world.Run(0.25f);  // Frames of 1/60 s: the clip at a quarter of a second.
    // A quarter second lies halfway between the keys at 0 and 0.5, so both sides have to blend
    // between keys in the same way.
    const auto bent = bake::Posed(baked, baked.clips[0], 0.25f);
    expectSkin(bent, "posed ");
}

TEST_F(ModelTest, ANodeMarkedSolidStopsRaysAndTellsWhereOnItsTexture) {
    LoadResource<Model>("Characters/Figure")->Instantiate();
    RayHit hit;
    // The floor stands at (3, -8, 1), so the ray meets its triangle at (0.5, 0, 0.5) in local
    // space. Its sides are 2 long and carry the texture from 0 to 1, which gives 0.5 / 2 = 0.25
    // both ways. No frame runs first, so the collider must be ready as soon as Instantiate
    // returns.
    ASSERT_TRUE(Use<Physics>().Raycast({{3.5f, 0, 1.5f}, Axis::Down}, 100, hit));
    EXPECT_EQ(hit.object->name, "Floor");
    EXPECT_NEAR(hit.point.y, -8, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
    EXPECT_FALSE(Use<Physics>().Raycast({{3.5f, -10, 1.5f}, Axis::Up}, 100, hit))
        << "its back face lets rays through";
}

TEST_F(ModelTest, MissingIsNoneAndDamagedIsNoneWithItsNameLogged) {
    // The capture starts before the loads so that it sees what they log.
    Log::Capture log;
    EXPECT_FALSE(LoadResource<Model>("Characters/Nobody"));

    const std::filesystem::path broken = Folder() / "Characters/Broken.glb";
    std::string bytes = test::Baked(baked, broken);
    bytes.resize(bytes.size() / 3);
    // The temporary stream closes at the end of this statement, so the shortened file is complete
    // on disk before it is loaded.
    std::ofstream(broken, std::ios::binary) << bytes;
    EXPECT_FALSE(LoadResource<Model>("Characters/Broken"));
    EXPECT_EQ(log.Count("Broken.glb is damaged"), 1);
}

TEST_F(ModelTest, TakesTheControllerBesideTheFile) {
    // This must be written before the model is loaded. Its name is the model's with .animator.json
    // in place of .glb. Stand has no clip and comes first, so starting there rather than in Wave
    // shows that the file was used.
    std::ofstream(Folder() / "Characters/Figure.animator.json") << R"({
        "parameters": [{"name": "Speed", "type": "float"}],
        "layers": [{"name": "Base", "states": [{"name": "Stand"},
                                               {"name": "Move", "clip": "Wave"}]},
                   {"name": "Gun", "weight": 0}]})";
    auto* animator = LoadResource<Model>("Characters/Figure")->Instantiate().Get<Animator>();
    EXPECT_TRUE(animator->IsInState("Stand"));
    EXPECT_TRUE(animator->HasParameter("Speed"));
    // Layers count from 0 in the file's order, so Base is 0 and Gun is 1.
    EXPECT_EQ(animator->GetLayerIndex("Gun"), 1);
}

}  // namespace
}  // namespace veil
