// The cost of posing a character: the animator's pass over its bones, and baking the posed skin.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

// Times two separate steps on the same 18-bone skeleton: Animator::Animate blending clips over the
// bones, and SkinnedMeshRenderer::BakeMesh turning posed bones into vertices. MakeBones builds the
// skeleton for both. Swing makes clips whose track paths are read from those bones, so the bones
// have to exist and be parented first. Each benchmark declares its World before creating objects
// and does all its setup outside the timed loop.
constexpr int BoneCount = 18;

/// A chain of bones, each a little above the last, as deep as a spine with arms.
std::vector<Object*> MakeBones(Object& root) {
    std::vector<Object*> bones;
    Object* parent = &root;
    for (int i = 0; i < BoneCount; ++i) {
        // Bones 0, 6 and 12 hang from the root, which gives three chains of six. Bone6 heads the
        // second chain, and the gun layer's mask relies on that name.
        Object& bone = Object::Create(fmt::format("Bone{}", i), i % 6 == 0 ? &root : parent);
        bone.SetLocalPosition({0, 1, 0});
        bones.push_back(&bone);
        parent = &bone;
    }
    return bones;
}

std::shared_ptr<AnimationClip> Swing(std::string name, const std::vector<Object*>& bones,
                                     Object& root, float degrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    for (const Object* bone : bones) {
        std::string path = bone->name;
        // The path runs from just below the root down to the bone, so Bone8 becomes
        // "Bone6/Bone7/Bone8". The root must be an ancestor of every bone, or the walk would run
        // past the top of the tree.
        for (const Object* up = bone->Parent(); up != &root; up = up->Parent()) {
            path = up->name + "/" + path;
        }
        BoneTrack& track = clip->tracks.emplace_back();
        track.path = path;
        // 31 keys cover exactly one second, from 0 to 30/30. At 30 degrees the swing peaks near
        // key 8, where sin(1.6) is almost 1, and ends at about -8 degrees.
        for (int k = 0; k <= 30; ++k) {
            track.rotations.times.push_back(k / 30.0f);
            track.rotations.values.push_back(AngleAxis(degrees * std::sin(k * 0.2f), Axis::Right));
            track.positions.times.push_back(k / 30.0f);
            track.positions.values.push_back({0, 1, 0.01f * k});
        }
    }
    clip->Refresh();
    return clip;
}

/// Walking and standing, fading back and forth, under a gun layer over half the bones.
void AnimateACharacter(benchmark::State& state) {
    World world;
    Object& root = Object::Create("Character");
    const std::vector<Object*> bones = MakeBones(root);
    Animator& animator = root.Add<Animator>();
    animator.AddClip(Swing("Idle", bones, root, 5));
    animator.AddClip(Swing("Walk", bones, root, 30));
    animator.AddClip(Swing("Aim", bones, root, 12));
    using Mode = AnimatorController::Condition::Mode;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Speed", AnimatorController::ParameterType::Float);
    controller->AddLayer("Base").states = {
        {.name = "Idle",
         .clip = "Idle",
         .transitions = {{.to = "Walk", .conditions = {{"Speed", Mode::Greater, 0.5f}}}}},
        {.name = "Walk",
         .clip = "Walk",
         .transitions = {{.to = "Idle", .conditions = {{"Speed", Mode::Less, 0.5f}}}}},
    };
    AnimatorController::Layer& gun = controller->AddLayer("Gun");
    // With descendants included, this covers Bone6 to Bone11.
    gun.mask = {"Bone6"};
    gun.maskDescendants = true;
    gun.states = {{.name = "Aim", .clip = "Aim"}};
    animator.SetController(controller);

    int frame = 0;
    for (auto _ : state) {
        // Speed flips every 20 frames: 0 for frames 0 to 19, 1 for 20 to 39, then 0 again. Both
        // values lie clear of the 0.5 threshold, so each flip triggers a transition and the timing
        // includes fades.
        animator.SetFloat("Speed", (frame++ / 20) % 2 ? 1.0f : 0.0f);
        animator.Animate(1.0f / 60);
    }
}
BENCHMARK(AnimateACharacter);

/// A skinned sheet of 6,000 triangles on the bones, each vertex on two of them.
void BakeAPosedSkin(benchmark::State& state) {
    World world;
    Object& root = Object::Create("Character");
    const std::vector<Object*> bones = MakeBones(root);
    auto mesh = std::make_shared<Mesh>();
    Geometry geometry;
    constexpr int Columns = 51, Rows = 61;  // 50 by 60 squares.
    for (int y = 0; y < Rows; ++y) {
        for (int x = 0; x < Columns; ++x) {
            geometry.positions.push_back({x * 0.1f, y * 0.3f, 0});
            geometry.normals.push_back(-Axis::Forward);
            geometry.uvs.push_back({x / 50.0f, y / 60.0f});
            // Spreads the rows evenly over the bones: row 0 gets bone 0, row 30 bone 8 and row 60
            // bone 17. The last bone has no successor, so the clamp below gives it both weights.
            const int bone = y * BoneCount / Rows;
            mesh->skin.joints.emplace_back(bone, std::min(bone + 1, BoneCount - 1), 0, 0);
            mesh->skin.weights.emplace_back(0.7f, 0.3f, 0, 0);
        }
    }
    for (int y = 0; y + 1 < Rows; ++y) {
        for (int x = 0; x + 1 < Columns; ++x) {
            const std::uint32_t a = y * Columns + x, b = a + 1, c = a + Columns, d = c + 1;
            geometry.indices.insert(geometry.indices.end(), {a, c, b, b, c, d});
        }
    }
    // The bind poses must be taken while the bones are still straight. Taken after the rotations
    // below, they would cancel the pose and the sheet would bake flat.
    for (const Object* bone : bones)
        mesh->skin.bindPoses.push_back(glm::inverse(bone->WorldMatrix()));
    mesh->SetGeometry(std::move(geometry));
    auto& skinned = root.Add<SkinnedMeshRenderer>();
    skinned.mesh = mesh;
    for (Object* bone : bones) skinned.bones.emplace_back(bone);
    // Local rotations add up along a chain, so the sixth bone of each is turned by 48 degrees.
    for (Object* bone : bones) bone->SetLocalRotation(AngleAxis(8, Axis::Right));

    // Kept outside the loop so that its storage can carry over from one bake to the next.
    Geometry posed;
    for (auto _ : state) {
        skinned.BakeMesh(posed);
        benchmark::DoNotOptimize(posed.positions.data());
    }
    state.counters["triangles"] = static_cast<double>(posed.TriangleCount());
}
BENCHMARK(BakeAPosedSkin)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veil
