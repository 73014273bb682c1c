/*
 * Builds two scenes out of the same helpers: a fixed demo that exercises many drawing features,
 * and a stage for a model loaded from a file. Both put their objects under one new root and return
 * the main camera's object. The helpers create objects in the current world, so one must exist
 * before either builder is called. In the demo the overlay owns the texture that a second camera
 * draws into, which ties the order in which those two are made. The model stage measures the model
 * first and derives its floor and, unless a view is given, its camera from the result.
 */
#include "DemoScene.h"

#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

// Things stand on the floor by adding half their height to this: the crate, 10 high, is centred at
// -8 + 5 = -3 and reaches from -8 to 2.
constexpr float FloorY = -8;

std::shared_ptr<Material> Paint(const char* name, Color color, float metallic = 0,
                                float smoothness = 0.35f) {
    // A new material for each call, so changing one object's look, as the bullet's glow does,
    // leaves the others alone.
    auto material = std::make_shared<Material>(name, color);
    material->metallic = metallic;
    material->smoothness = smoothness;
    return material;
}

// The position is relative to the parent. The name goes to both the object and its mesh, and the
// object is returned so that callers can turn it or add to it.
Object& Place(const char* name, Geometry geometry, std::shared_ptr<Material> material,
              const Vec3& position, Object* parent = nullptr) {
    Object& object = Object::Create(name, parent);
    object.SetLocalPosition(position);
    object.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(geometry), name),
                             std::move(material));
    return object;
}

/// Soft tiles of two close tones, as a floor would have.
std::shared_ptr<Texture> Tiles() {
    Picture picture(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The picture holds 2 by 2 tiles of 64 pixels, with grout on the first two rows and
            // columns of each tile. The lines therefore also fall right where the picture repeats.
            const bool grout = x % 64 < 2 || y % 64 < 2;
            const bool odd = (x / 64 + y / 64) % 2 == 1;
            const auto tone = static_cast<std::uint8_t>(grout ? 170 : odd ? 222 : 232);
            // The darkest tone is 170, so taking away 30 leaves 140 and cannot wrap round below
            // zero.
            picture.At(x, y) = {tone, static_cast<std::uint8_t>(tone - 14),
                                static_cast<std::uint8_t>(tone - 30), 255};
        }
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    // The floor's tiling runs texture coordinates past 1, which needs the picture to repeat.
    texture->wrap = Texture::Wrap::Repeat;
    texture->mipmaps = true;
    return texture;
}

void AddLights(Object& root) {
    Object& sun = Object::Create("Sun", &root);
    sun.SetLocalRotation(FromEuler({50, -35, 0}));
    Light& light = sun.Add<Light>();
    light.color = {1, 0.96f, 0.88f, 1};
    light.intensity = 1.3f;
    light.shadows = Light::Shadows::Soft;
    light.shadowStrength = 0.8f;
}

// BuildModelScene works out its distance from half of the 50 degree field of view set here, so the
// two must change together. The eye and the target must differ, since their difference gives the
// direction.
Object& AddCamera(Object& root, const Vec3& position, const Vec3& lookAt) {
    Object& object = Object::Create("Main Camera", &root);
    object.tag = "MainCamera";
    object.SetPose(position, LookRotation(lookAt - position));
    Camera& camera = object.Add<Camera>();
    camera.fieldOfView = 50;
    camera.farClip = 2000;
    return object;
}

/// A bendable column of 14: two bones, the upper one turned to show the skinning.
void AddBentColumn(Object& root, const Vec3& at) {
    Object& figure = Object::Create("Figure", &root);
    figure.SetLocalPosition(at);
    Object& hips = Object::Create("Hips", &figure);
    Object& chest = Object::Create("Chest", &hips);
    chest.SetLocalPosition({0, 7, 0});
    Geometry geometry = Primitives::Cylinder(2.2f, 14, 16, 14);
    auto mesh = std::make_shared<Mesh>();
    Mesh::Skin& skin = mesh->skin;
    for (const Vec3& p : geometry.positions) {
        // Height as a share of the column, from 0 at y = -7 to 1 at y = 7.
        const float up = Clamp01((p.y + 7) / 14);
        // The chest's share of the vertex. Below y = -2.1 the hips have it all, above 2.1 the
        // chest does, and at the middle, where up is 0.5, each has half. The smooth change between
        // them makes a curve of what would be a sharp crease.
        const float w = SmoothStep(Clamp01((up - 0.35f) / 0.3f));
        // The indices 0 and 1 follow the order of renderer.bones below, hips then chest; the two
        // spare slots have no weight.
        skin.joints.emplace_back(0, 1, 0, 0);
        skin.weights.emplace_back(1 - w, w, 0, 0);
    }
    // Bound with the mesh's origin at its middle, the hips at its bottom, the chest half way.
    skin.bindPoses = {glm::translate(Mat4(1), Vec3(0, 7, 0)), Mat4(1)};
    // Moves the column's foot to y = 0. This must follow the weights, which count on heights from
    // -7 to 7, and come before the shading, which counts from the foot.
    for (Vec3& p : geometry.positions) p.y += 7;
    skin.bindPoses = {Mat4(1), glm::translate(Mat4(1), Vec3(0, -7, 0))};
    mesh->colors.resize(geometry.positions.size());
    for (std::size_t i = 0; i < geometry.positions.size(); ++i) {
        // Darker towards the feet, as baked shade would make it.
        const auto shade =
            static_cast<std::uint8_t>(150 + 105 * Clamp01(geometry.positions[i].y / 6));
        mesh->colors[i] = {shade, shade, shade, 255};
    }
    // Gives the geometry away, so whatever reads its positions has to be done by now.
    mesh->SetGeometry(std::move(geometry));
    // Puts the figure's own origin at the column's middle, where the chest bone is.
    hips.SetLocalPosition({0, -7, 0});
    chest.SetLocalRotation(FromEuler({0, 0, -35}));
    auto& renderer = figure.Add<SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    renderer.bones = {Ref<Object>(hips), Ref<Object>(chest)};
    renderer.SetSharedMaterial(Paint("Figure", {0.36f, 0.62f, 0.86f, 1}, 0, 0.55f));
}

void AddFountain(Object& root, const Vec3& at) {
    Object& object = Object::Create("Fountain", &root);
    object.SetLocalPosition(at);
    // Turns the object's forward axis straight up.
    object.SetLocalRotation(FromEuler({-90, 0, 0}));
    auto& particles = object.Add<ParticleSystem>();
    // With lives of up to 1.6 s, no more than about 60 * 1.6 = 96 sparks are alive at a time.
    particles.rateOverTime = 60;
    particles.startLifetime = {1.0f, 1.6f};
    particles.startSpeed = {14, 20};
    particles.startSize = {0.6f, 1.2f};
    particles.coneAngle = 18;
    particles.shapeRadius = 0.5f;
    particles.gravityModifier = 2;
    particles.simulationSpace = ParticleSystem::Space::World;
    particles.startColor = {1, 0.8f, 0.3f, 1};
    particles.startColorB = {1, 0.45f, 0.2f, 1};
    particles.colorOverLifeEnd = {1, 1, 1, 0};
    particles.sizeOverLifeEnd = 0.3f;
    auto material = std::make_shared<Material>("Spark", Colors::White);
    material->blend = Material::Blend::Additive;
    material->lit = false;
    Picture disc(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Distance from the centre, 1 at the middle of each side. It passes 1 in the corners,
            // where the clamp keeps the alpha at 0 instead of letting a negative number into a
            // byte.
            const float d = Length(Vec2(x - 15.5f, y - 15.5f)) / 15.5f;
            disc.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(255 * Clamp01(1 - d))};
        }
    }
    material->baseMap = std::make_shared<Texture>(std::move(disc));
    particles.SetSharedMaterial(material);
}

/// Goes round in a circle so that its trail shows.
class Circler : public Component {
public:
    Vec3 center;
    float radius = 10;

private:
    void OnUpdate(float) override {
        // Three radians a second, so a lap takes about 2.1 s. The place comes from the clock and
        // not from the last position, so no error builds up over frames.
        const float t = static_cast<float>(Time().now) * 3;
        // The height swings twice a lap, by 0.3 of the radius: 3 units either way at a radius of
        // 10.
        Owner().SetPosition(center +
                            Vec3(std::cos(t), 0.3f * std::sin(2 * t), std::sin(t)) * radius);
    }
};

void AddTrail(Object& root, const Vec3& at) {
    Object& object =
        Place("Bullet", Primitives::Sphere(0.6f), Paint("Bullet", {1, 0.85f, 0.2f, 1}), at, &root);
    object.Get<MeshRenderer>()->GetMaterial()->emission = {1.8f, 1.5f, 0.4f, 1};
    object.Get<MeshRenderer>()->shadowCasting = Renderer::ShadowCasting::Off;
    auto& circler = object.Add<Circler>();
    circler.center = at;
    auto& trail = object.Add<TrailRenderer>();
    // At three radians a second this is about 1.05 radians of path, a sixth of the circle.
    trail.time = 0.35f;
    trail.startWidth = 1.0f;
    trail.endWidth = 0;
    trail.numCapVertices = 2;
    trail.startColor = {1, 0.85f, 0.2f, 1};
    trail.endColor = {1, 0.85f, 0.2f, 0};
    auto material = std::make_shared<Material>("BulletTrail", Colors::White);
    material->blend = Material::Blend::Additive;
    material->lit = false;
    trail.SetSharedMaterial(material);
}

/// A panel along the bottom and a round magnifier showing a second camera's picture.
class DemoOverlay : public Component, public CanvasSource {
public:
    // Made with the component, so the second camera can be given it as soon as the overlay has
    // been added.
    std::shared_ptr<Texture> loupe = Texture::RenderTarget(256, 256);

    // Lays the quads out afresh on each call, which lets them follow the screen's size. The canvas
    // handed out points at _list, so it holds good until the next call and no longer than this
    // component lives.
    void CollectCanvases(std::vector<Frame::Canvas>& out) override {
        _list = {};
        const Vec2 screen = ScreenSize();
        Quad({16, 16}, {screen.x - 16, 96}, {40, 44, 60, 190}, nullptr);
        // The top right corner, 16 pixels in, as y grows upwards: on a 1280x720 screen the
        // magnifier spans (1044, 484) to (1264, 704).
        const Vec2 at{screen.x - 16 - 220, screen.y - 16 - 220};
        // A white square 6 pixels larger on all sides. It goes in before the picture so that the
        // picture lies over it.
        Quad(at - 6.0f, at + 226.0f, {255, 255, 255, 230}, nullptr);
        Quad(at, at + 220.0f, {255, 255, 255, 255}, loupe,
             DrawList::Mask{_disc, {at, at + 220.0f}});
        out.push_back({&_list, 10, false, 5});
    }

private:
    // Registers this very object, so OnDisable has to take it out again before it can go away.
    void OnEnable() override { Use<Graphics>().AddCanvasSource(*this); }
    void OnDisable() override { Use<Graphics>().RemoveCanvasSource(*this); }

    void Quad(Vec2 a, Vec2 b, Color32 color, std::shared_ptr<const Texture> texture,
              std::optional<DrawList::Mask> mask = std::nullopt) {
        // A batch is a run of six vertices. Its start must be read before they are added: 0, 6 and
        // 12 for the three quads above.
        const auto first = static_cast<std::uint32_t>(_list.vertices.size());
        const DrawList::Vertex v00{{a.x, a.y, 0}, {0, 0}, color}, v10{{b.x, a.y, 0}, {1, 0}, color},
            v11{{b.x, b.y, 0}, {1, 1}, color}, v01{{a.x, b.y, 0}, {0, 1}, color};
        // Two triangles that share the diagonal from v00 to v11.
        for (const auto& v : {v00, v10, v11, v00, v11, v01}) _list.vertices.push_back(v);
        _list.batches.push_back({std::move(texture), std::move(mask), first, 6});
    }

    DrawList _list;
    std::shared_ptr<Texture> _disc = [] {
        Picture disc(64, 64, {255, 255, 255, 0});
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // How far the pixel lies inside the rim. The alpha falls from full to none over
                // the last pixel, which gives the round mask a soft edge: half a pixel inside it
                // is 127.
                const float d = 31.5f - Length(Vec2(x - 31.5f, y - 31.5f));
                disc.At(x, y).a = static_cast<std::uint8_t>(255 * Clamp01(d));
            }
        }
        return std::make_shared<Texture>(std::move(disc));
    }();
};

}  // namespace

Object& BuildDemoScene() {
    Use<Graphics>().ambient = {
        {0.62f, 0.74f, 0.92f, 1}, {0.78f, 0.74f, 0.70f, 1}, {0.45f, 0.40f, 0.36f, 1}, 0.85f};
    Object& root = Object::Create("Demo");
    auto floor = Paint("Floor", Colors::White, 0, 0.25f);
    floor->baseMap = Tiles();
    // With 2 by 2 tiles in the picture, this lays 20 by 16 tiles.
    floor->baseMapTiling = {10, 8, 0, 0};
    Place("Floor", Primitives::Plane(160, 8), floor, {0, FloorY, 0}, &root);
    Place("Walls_1", Primitives::Cube({160, 60, 2}), Paint("Wall", {0.72f, 0.80f, 0.74f, 1}),
          {0, FloorY + 30, 40}, &root);
    Place("Crate", Primitives::Cube({10, 10, 10}), Paint("Crate", {0.80f, 0.36f, 0.30f, 1}),
          {-18, FloorY + 5, 8}, &root)
        .SetLocalRotation(FromEuler({0, 25, 0}));
    Place("GoldBall", Primitives::Sphere(5, 48, 32), Paint("Gold", {1, 0.78f, 0.34f, 1}, 1, 0.8f),
          {-2, FloorY + 5, 16}, &root);
    Place("Chrome", Primitives::Sphere(3, 48, 32),
          Paint("Chrome", {0.9f, 0.9f, 0.92f, 1}, 1, 0.95f), {8, FloorY + 3, 2}, &root);
    Place("Column", Primitives::Cylinder(3, 20, 32),
          Paint("Teal", {0.25f, 0.62f, 0.60f, 1}, 0, 0.6f), {24, FloorY + 10, 18}, &root);
    AddBentColumn(root, {12, 0, 14});
    AddLights(root);
    Object& lamp = Object::Create("Lamp", &root);
    lamp.SetLocalPosition({-10, FloorY + 6, -2});
    Light& point = lamp.Add<Light>();
    point.type = Light::Type::Point;
    point.color = {1, 0.55f, 0.25f, 1};
    point.intensity = 2.5f;
    point.range = 22;
    AddFountain(root, {-8, FloorY, 26});
    AddTrail(root, {2, FloorY + 12, 0});
    // Comes before the magnifier's camera, which draws into the overlay's texture.
    auto& overlay = root.Add<DemoOverlay>();
    Object& loupe = Object::Create("Loupe", &root);
    // Stands where the main camera does but looks at the gold ball, through 12 degrees instead of
    // 50, and so shows it enlarged.
    loupe.SetPose({-4, 14, -32}, LookRotation(Vec3(-2, FloorY + 5, 16) - Vec3(-4, 14, -32)));
    Camera& loupeCamera = loupe.Add<Camera>();
    loupeCamera.fieldOfView = 12;
    loupeCamera.targetTexture = overlay.loupe;
    return AddCamera(root, {-4, 14, -32}, {2, FloorY + 5, 12});
}

Object& BuildModelScene(const std::filesystem::path& file, float yaw, float pitch,
                        const std::optional<std::pair<Vec3, Vec3>>& view) {
    const auto model = Model::LoadFile(file);
    Object& root = Object::Create("Shot");
    Object& copy = model->Instantiate(&root);
    // Starts from the model's own origin, so the frame takes in that point even when the meshes
    // lie away from it.
    Bounds bounds = Bounds::Around(copy.Position());
    // Goes through the copy's renderers before the floor exists; the floor's 1000 units would
    // otherwise swamp the model's size.
    for (Renderer* renderer : copy.AllInChildren<Renderer>())
        bounds.Enclose(renderer->WorldBounds());
    // Slightly below the lowest point, so that a flat underside does not flicker against the
    // floor.
    Place("ShotFloor", Primitives::Plane(1000, 1), Paint("ShotFloor", {0.76f, 0.72f, 0.66f, 1}),
          {bounds.Center().x, bounds.min.y - 0.05f, bounds.Center().z}, &root);
    AddLights(root);
    // A given view wins over yaw and pitch.
    if (view) return AddCamera(root, view->first, view->second);
    // Half the diagonal, the radius of a ball round the whole model, so the distance suits any yaw
    // and pitch.
    const float reach = Length(bounds.Size()) * 0.5f;
    // 25 is half the camera's field of view. A 2 by 2 by 2 model has a reach of 1.73 and puts the
    // camera 3.71 + 1.73 = 5.45 away.
    const float distance = reach / std::tan(25 * Deg2Rad) + reach;
    // The way the camera looks. A positive pitch tilts it down, so stepping back along it puts the
    // eye above the model.
    const Vec3 direction = FromEuler({pitch, yaw, 0}) * Axis::Forward;
    Object& camera = AddCamera(root, bounds.Center() - direction * distance, bounds.Center());
    // Grows with the distance to keep depth precise for large models: 100 away gives 2, while 5.45
    // away keeps the floor of 0.3.
    camera.Get<Camera>()->nearClip = std::max(0.3f, distance * 0.02f);
    return camera;
}

}  // namespace veil
