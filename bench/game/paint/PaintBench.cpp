// The paint brush on the real character: one event is the pose bake, the hit test and a stamp.
#include <benchmark/benchmark.h>

#include "game/common/PlayerRef.h"
#include "game/paint/VeilskinPaint.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

World::Settings Baked() {
    World::Settings settings;
    settings.assetFolder = VEILSKIN_BAKED_ASSETS;
    return settings;
}

/// The character in its idle pose before the camera, painting open, the largest brush on.
struct Stage {
    World world{Baked()};
    Log::Capture quiet;
    Camera* camera = nullptr;
    Object* character = nullptr;
    VeilskinPaint* paint = nullptr;

    Stage() {
        Object& eye = Object::Create("Main Camera");
        eye.tag = "MainCamera";
        camera = &eye.Add<Camera>();
        eye.SetPosition({0, 0, -25});
        const std::shared_ptr<Model> model = LoadResource<Model>("Characters/Vuzo");
        if (!model) return;
        character = &model->Instantiate();
        PlayerRef::SetActive(character);
        paint = &Object::Create("VeilskinPaint").Add<VeilskinPaint>();
        world.Run(0.5f);
        paint->OpenDrawing();
        paint->SetBrushSize(1);
        paint->SetBrush({0.3f, 0.6f, 0.2f, 1});
    }
    ~Stage() { PlayerRef::SetActive(nullptr); }

    /// A touch on the chest, as the scene area passes it on.
    PointerEvent OnChest() const {
        PointerEvent e;
        e.position = camera->WorldToScreenPoint(character->Position() + Vec3(0, 1, 0));
        return e;
    }
};

void PaintEvent(benchmark::State& state) {
    Stage stage;
    if (!stage.paint) return state.SkipWithError("the baked character is missing");
    const PointerEvent touch = stage.OnChest();
    RayHit hit;
    if (!stage.paint->TryRaycastCharacter(touch.position, hit)) {
        return state.SkipWithError("the touch misses the body");
    }
    stage.paint->OnScenePointer(touch);  // the press, which decides that the gesture paints
    for (auto _ : state) stage.paint->OnScenePointer(touch);
}
BENCHMARK(PaintEvent)->Unit(benchmark::kMicrosecond);

/// The pose bake and the hit test alone, and how many texels the stamp there covers.
void PoseBakeAndHitTest(benchmark::State& state) {
    Stage stage;
    if (!stage.paint) return state.SkipWithError("the baked character is missing");
    const PointerEvent touch = stage.OnChest();
    RayHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.paint->TryRaycastCharacter(touch.position, hit));
    }
    std::vector<TexelWeight> texels;
    stage.paint->Body().SurfaceStamp(hit, 48, texels);
    state.counters["texels"] = double(texels.size());
}
BENCHMARK(PoseBakeAndHitTest)->Unit(benchmark::kMicrosecond);

void SurfaceLayout(benchmark::State& state) {
    World world{Baked()};
    const std::shared_ptr<Model> model = LoadResource<Model>("Characters/Vuzo");
    if (!model) return state.SkipWithError("the baked character is missing");
    Object& character = model->Instantiate();
    const auto* skin = character.GetInChildren<SkinnedMeshRenderer>();
    for (auto _ : state) {
        PaintSurface surface(skin->mesh->GetGeometry());
        benchmark::DoNotOptimize(surface.UnitsPerTexel());
    }
}
BENCHMARK(SurfaceLayout)->Unit(benchmark::kMillisecond);

void BodyAverage(benchmark::State& state) {
    PaintCanvas canvas;
    canvas.Clear(Colors::White);
    for (auto _ : state) {
        canvas.StampAtUV({0.5f, 0.5f}, {0.2f, 0.4f, 0.6f, 1}, 48);
        benchmark::DoNotOptimize(canvas.Average(8));
    }
}
BENCHMARK(BodyAverage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veil
