// Every wall and large surface of every room hides a body painted all over with its own colour
// as the eyedropper takes it: the seekers' camouflage score for such a body stays high, wherever
// on the surface the colour was taken and wherever the seekers look at it.

#include <gtest/gtest.h>

#include "Driver.h"
#include "game/bots/BotSeekController.h"
#include "game/common/SurfaceColor.h"
#include "game/paint/Eyedropper.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"

namespace veil::playtest {
namespace {

/// Whether a surface is one that a hider could stand against: a wall, the floor, the roof, or a
/// face of furniture at least as large as the hider.
bool Large(const Object& object, const Bounds& bounds) {
    if (object.name.starts_with("Walls_") || object.name == "Floor" || object.name == "Roof") {
        return true;
    }
    const Vec3 size = bounds.max - bounds.min;
    const float face = std::max({size.x * size.y, size.y * size.z, size.x * size.z});
    return face >= 14 * 7;
}

/// The least score with which a body painted like a surface passes for it, anywhere on it.
constexpr float Mark = 0.65f;

TEST(CamouflageSurfaces, EveryLargeSurfaceHidesABodyPaintedWithItsColour) {
    Driver driver{{.seed = 1}};
    BotSeekController tuning;
    for (const char* room : {"Rooms/Room", "Rooms/Room2", "Rooms/Room3"}) {
        const std::shared_ptr<Model> model = LoadResource<Model>(room);
        ASSERT_NE(model, nullptr) << room;
        Object& copy = model->Instantiate();
        for (MeshRenderer* renderer : copy.AllInChildren<MeshRenderer>()) {
            const Object& object = renderer->Owner();
            if (!object.Get<MeshCollider>() || !Large(object, renderer->WorldBounds())) continue;
            const std::shared_ptr<Material> material = renderer->SharedMaterial();
            if (!material) continue;
            // The seekers' block and the eyedropper's texel, each anywhere on the texture.
            std::vector<Color> behind;
            for (int k = 0; k < 12; ++k) {
                for (int l = 0; l < 12; ++l) {
                    TexelSampler seeker;
                    behind.push_back(
                        seeker.SampleTexAtUV(material.get(), {(k + 0.5f) / 12, (l + 0.5f) / 12}));
                }
            }
            float worst = 1;
            Vec2 worstAt;
            for (int i = 0; i < 48; ++i) {
                for (int j = 0; j < 48; ++j) {
                    const Vec2 uv{(i + 0.5f) / 48, (j + 0.5f) / 48};
                    const std::optional<Color> body = Eyedropper::Albedo(*material, uv);
                    if (!body) continue;
                    for (const Color& seen : behind) {
                        const float score = tuning.CamoMatch(*body, seen);
                        if (score < worst) worst = score, worstAt = uv;
                    }
                }
            }
            EXPECT_GE(worst, Mark) << room << " " << object.name << " (" << material->name
                                   << ") at " << worstAt.x << ", " << worstAt.y;
        }
        copy.DestroyNow();
    }
}

}  // namespace
}  // namespace veil::playtest
