// A small stage for the body paint: a camera, and a character whose one skinned mesh has two
// flat parts facing the camera, laid out next to each other on the canvas.
#pragma once

#include <gtest/gtest.h>

#include "game/common/PlayerRef.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/CameraController.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace veil::test {

/// A flat rectangle facing -z, cut into cells, with its texture coordinates spread over `uv`.
inline void AddPanel(Geometry& g, Vec2 low, Vec2 high, Rect uv, int cells = 8) {
    const auto first = static_cast<std::uint32_t>(g.positions.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const Vec2 t{float(i) / cells, float(j) / cells};
            g.positions.push_back({Lerp(low.x, high.x, t.x), Lerp(low.y, high.y, t.y), 0});
            g.normals.push_back({0, 0, -1});
            g.uvs.push_back(uv.min + uv.Size() * t);
        }
    }
    const auto at = [&](int i, int j) { return first + std::uint32_t(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Bottom left, top left, bottom right: the front faces -z.
            g.indices.insert(g.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            g.indices.insert(g.indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
}

/// Part A spans x -3..-0.5 and a square of the canvas; part B spans x 0.5..3 but only half as
/// many columns, ten texels to the right of A's.
struct TwoPartBody {
    static constexpr Rect UvA{{0.0f, 0.0f}, {0.45f, 0.45f}};
    static constexpr Rect UvB{{0.47f, 0.0f}, {0.695f, 0.45f}};
    static Geometry Make() {
        Geometry g;
        AddPanel(g, {-3, -1.25f}, {-0.5f, 1.25f}, UvA);
        AddPanel(g, {0.5f, -1.25f}, {3, 1.25f}, UvB);
        return g;
    }
};

class PaintStage : public testing::Test {
protected:
    PaintStage() {
        Object& eye = Object::Create("Main Camera");
        eye.tag = "MainCamera";
        camera = &eye.Add<Camera>();
        camera->clear = Camera::Clear::Color;
        camera->backgroundColor = {0.2f, 0.1f, 0.05f, 1};
        eye.SetPosition({0, 0, -20});

        player = &Object::Create("Player");
        player->Add<CharacterController>().radius = 4;
        hips = &Object::Create("Hips", player);
        Object& body = Object::Create("Body", player);
        auto mesh = std::make_shared<Mesh>(TwoPartBody::Make(), "Body");
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
            mesh->skin.joints.emplace_back(0, 0, 0, 0);
            mesh->skin.weights.emplace_back(1, 0, 0, 0);
        }
        mesh->skin.bindPoses = {Mat4(1)};
        mesh->Apply();
        skin = &body.Add<SkinnedMeshRenderer>();
        skin->mesh = mesh;
        skin->bones = {Ref<Object>(hips)};
        skin->SetSharedMaterial(std::make_shared<Material>("Body"));
        PlayerRef::SetActive(player);
        Object::Create("EventSystem").Add<InputModule>();
        rig = &Object::Create("Rig").Add<CameraController>();
    }
    ~PaintStage() override { PlayerRef::SetActive(nullptr); }

    /// The paint component, started.
    VeilskinPaint& Start() {
        paint = &Object::Create("VeilskinPaint").Add<VeilskinPaint>();
        paint->goopSprayPrefab = std::make_shared<Template>("GoopSpray", [](Object& root) {
            root.Add<ParticleSystem>().playOnAwake = false;
            auto& globs = Object::Create("Globs", &root).Add<ParticleSystem>();
            globs.rateOverTime = 0;
            globs.simulationSpace = ParticleSystem::Space::World;
        });
        world.Run(0);
        return *paint;
    }

    Vec2 ScreenOf(const Vec3& world) const { return camera->WorldToScreenPoint(world); }
    PointerEvent At(const Vec2& screen, Vec2 delta = {}) const {
        PointerEvent e;
        e.position = screen;
        e.delta = delta;
        return e;
    }
    /// A press, the drags through `path` and the release, as the scene area receives them.
    void Gesture(const std::vector<Vec2>& path) {
        Vec2 last = path.front();
        for (const Vec2& p : path) {
            paint->OnScenePointer(At(p, p - last));
            last = p;
        }
        paint->OnScenePointerUp(At(last));
    }
    Color32 TexelAtUv(Vec2 uv) const {
        const glm::ivec2 t = PaintCanvas::TexelAt(uv);
        return paint->BodyCanvas()->At(t.x, t.y);
    }
    bool Blank(Vec2 uv) const { return TexelAtUv(uv) == Color32{255, 255, 255, 255}; }
    ParticleSystem* Globs() const { return paint->Splatter().Globs(); }

    World world;
    Camera* camera = nullptr;
    Object* player = nullptr;
    Object* hips = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    VeilskinPaint* paint = nullptr;
    CameraController* rig = nullptr;  ///< Keeps the camera on the character.
};

}  // namespace veil::test
