#include "BareDraw.h"

#include <stdexcept>

#include "platform/gl/GlDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"

namespace veil::measure {

namespace {

/// Appends a mesh's triangles, moved into the world by `toWorld`.
void Append(Geometry& into, const Geometry& from, const Mat4& toWorld) {
    const auto base = std::uint32_t(into.positions.size());
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    for (std::size_t i = 0; i < from.positions.size(); ++i) {
        into.positions.push_back(TransformPoint(toWorld, from.positions[i]));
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
            const bool dark = ((x / 32) + (y / 32)) % 2;
            picture.At(x, y) = dark ? Color32{150, 120, 90, 255} : Color32{210, 180, 140, 255};
        }
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->wrap = Texture::Wrap::Repeat;
    texture->mipmaps = true;
    return texture;
}

}  // namespace

BareScene BareScene::Capture(const std::string& room) {
    Object* roomObject = FindActive(room);
    if (!roomObject) throw std::runtime_error(fmt::format("there is no room '{}' in view", room));
    BareScene scene;
    for (MeshRenderer* renderer : roomObject->AllInChildren<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->mesh) continue;
        Append(scene.geometry, renderer->mesh->GetGeometry(), renderer->Owner().WorldMatrix());
        for (const auto& material : renderer->sharedMaterials) {
            if (!scene.texture && material && material->baseMap) scene.texture = material->baseMap;
        }
    }
    if (!scene.texture) scene.texture = Chequer();

    const Camera* camera = Camera::Main();
    if (!camera) throw std::runtime_error("the game has no main camera");
    scene.cameraPosition = camera->Owner().Position();
    scene.cameraRotation = camera->Owner().Rotation();
    scene.fieldOfView = camera->fieldOfView;
    scene.nearClip = camera->nearClip;
    scene.farClip = camera->farClip;
    for (const Light* light : FindComponents<Light>()) {
        if (light->type != Light::Type::Directional) continue;
        scene.sunRotation = light->Owner().Rotation();
        scene.sunColor = light->color;
        scene.sunIntensity = light->intensity;
        break;
    }
    return scene;
}

BareDraw::BareDraw(const BareScene& scene, glm::ivec2 size)
    : _world(std::make_unique<World>(World::Settings{.screenSize = size})) {
    gl::InstallGlDrawing(*_world);
    _world->Use<Graphics>().drawEachFrame = false;

    Object& eye = Object::Create("Camera");
    eye.SetPosition(scene.cameraPosition);
    eye.SetRotation(scene.cameraRotation);
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = scene.fieldOfView;
    camera.nearClip = scene.nearClip;
    camera.farClip = scene.farClip;
    camera.clear = Camera::Clear::Color;

    Object& sun = Object::Create("Sun");
    sun.SetRotation(scene.sunRotation);
    Light& light = sun.Add<Light>();
    light.color = scene.sunColor;
    light.intensity = scene.sunIntensity;
    light.shadows = Light::Shadows::None;

    auto material = std::make_shared<Material>("Bare");
    material->baseMap = scene.texture;
    Object& room = Object::Create("Room");
    MeshRenderer& renderer =
        room.Add<MeshRenderer>(std::make_shared<Mesh>(scene.geometry, "Bare"), material);
    renderer.shadowCasting = Renderer::ShadowCasting::Off;
    renderer.receiveShadows = false;
    _world->Step(1.0f / 60);
}

void DrawAndFinish(World& world) {
    Graphics& graphics = world.Use<Graphics>();
    graphics.DrawNow();
    // Reading a pixel back waits for the device, as showing the frame would.
    graphics.ReadPixels({0, 0, 1, 1});
}

}  // namespace veil::measure
