/*
 * Flattens a room's enabled meshes into one world-space mesh and wraps it in a frame with one
 * surface, one view and at most one light. Capture takes the quality settings, light and camera as
 * they stand at the call, so it must run at the moment of the match to be compared. Both
 * DrawAndFinish overloads end with a one-pixel read, so that a clock around them covers the
 * device's work too.
 */
#include "BareDraw.h"

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace veil::measure {

namespace {

/// Appends a mesh's triangles, moved into the world by `toWorld`.
void Append(Geometry& into, const Geometry& from, const Mat4& toWorld) {
    // Taken before the loop grows the list: with 100 vertices already there, the mesh's index 5
    // becomes 105.
    const auto base = std::uint32_t(into.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface when the scale is uneven;
    // `toWorld` must be invertible for it.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    for (std::size_t i = 0; i < from.positions.size(); ++i) {
        into.positions.push_back(TransformPoint(toWorld, from.positions[i]));
        // Missing normals point up and missing UVs are zero, so that all three lists stay equally
        // long and one index serves them all.
        into.normals.push_back(i < from.normals.size() ? glm::normalize(normals * from.normals[i])
                                                       : Vec3{0, 1, 0});
        into.uvs.push_back(i < from.uvs.size() ? from.uvs[i] : Vec2{});
    }
    for (std::uint32_t index : from.indices) into.indices.push_back(base + index);
}

/// A chequer for a room that holds no picture of its own.
std::shared_ptr<Texture> Chequer() {
    Picture picture(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Squares are 32 pixels wide: at (40, 0) the sum is 1 + 0, odd, so dark. Eight squares
            // a side, an even number, let the pattern repeat without a seam.
            const bool dark = ((x / 32) + (y / 32)) % 2;
            picture.At(x, y) = dark ? Color32{150, 120, 90, 255} : Color32{210, 180, 140, 255};
        }
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->wrap = Texture::Wrap::Repeat;
    texture->mipmaps = true;
    return texture;
}

// The intensity multiplies after the conversion to linear and is not clamped, so white at
// intensity 2 gives 2 in each channel.
Vec3 LinearColor(const Color& color, float intensity) {
    return Vec3(SrgbToLinear(Clamp01(color.r)), SrgbToLinear(Clamp01(color.g)),
                SrgbToLinear(Clamp01(color.b))) *
           intensity;
}

}  // namespace

BareDraw BareDraw::Capture(const std::string& room) {
    Object* roomObject = FindActive(room);
    if (!roomObject) throw std::runtime_error(fmt::format("there is no room '{}' in view", room));
    Geometry geometry;
    auto material = std::make_shared<Material>("Bare");
    for (MeshRenderer* renderer : roomObject->AllInChildren<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->mesh) continue;
        Append(geometry, renderer->mesh->GetGeometry(), renderer->Owner().WorldMatrix());
        for (const auto& shared : renderer->sharedMaterials) {
            // The first picture found serves the whole room, since one draw call has one material.
            if (!material->baseMap && shared && shared->baseMap)
                material->baseMap = shared->baseMap;
        }
    }
    if (!material->baseMap) material->baseMap = Chequer();
    const Camera* camera = Camera::Main();
    if (!camera) throw std::runtime_error("the game has no main camera");

    BareDraw bare;
    // Counted here because the geometry is moved into the mesh below.
    bare.triangles = geometry.TriangleCount();
    Frame& frame = bare.frame;
    frame.screenSize = World::Current().screenSize;
    const QualitySettings& quality = World::Current().Use<QualitySettings>();
    frame.mipmapLimit = std::max(0, quality.globalTextureMipmapLimit);
    frame.pixelLightCount = std::max(0, quality.pixelLightCount);
    frame.samples = quality.EffectiveSamples();
    frame.renderScale = quality.EffectiveRenderScale();
    frame.softParticles = quality.softParticles;

    Frame::Surface& surface = frame.surfaces.emplace_back();
    surface.mesh = std::make_shared<Mesh>(std::move(geometry), "Bare");
    surface.material = material;
    // The vertices are already in world space; a renderer's matrix here would move them twice.
    surface.model = Mat4(1);
    surface.bounds = surface.mesh->LocalBounds();
    surface.castsShadows = false;
    surface.receivesShadows = false;

    // Only the first directional light found is taken; with none, the frame's light list stays
    // empty.
    for (const Light* light : FindComponents<Light>()) {
        if (light->type != Light::Type::Directional) continue;
        frame.lights.push_back({.directional = true,
                                .direction = light->Owner().Forward(),
                                .color = LinearColor(light->color, light->intensity)});
        break;
    }

    Frame::View& view = frame.views.emplace_back();
    view.view = camera->ViewMatrix();
    view.projection = camera->ProjectionMatrix();
    view.position = camera->Owner().Position();
    view.viewport = camera->PixelRect();
    view.clear = Frame::View::Clear::Color;
    view.clearColor = camera->backgroundColor;
    // Views name surfaces by their index in the frame, and the room is the only one.
    view.surfaces.push_back(0);
    return bare;
}

void DrawAndFinish(World& world) {
    Graphics& graphics = world.Use<Graphics>();
    graphics.DrawNow();
    // Reading a pixel back waits for the device, as showing the frame would.
    graphics.ReadPixels({0, 0, 1, 1});
}

// Takes a finished frame, so the same capture can be drawn again and again while the world moves
// on.
void DrawAndFinish(RenderDevice& device, const Frame& frame) {
    device.Draw(frame);
    device.ReadPixels({0, 0, 1, 1});
}

}  // namespace veil::measure
