#include "engine/render/Graphics.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

Vec3 LinearColor(const Color& color, float intensity) {
    return Vec3(SrgbToLinear(Clamp01(color.r)), SrgbToLinear(Clamp01(color.g)),
                SrgbToLinear(Clamp01(color.b))) *
           intensity;
}

bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

}  // namespace

Graphics::Graphics() : _device(std::make_unique<NullRenderDevice>()) {}
Graphics::~Graphics() = default;

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
    _device = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

void Graphics::AddCanvasSource(CanvasSource& source) {
    if (std::ranges::find(_canvasSources, &source) == _canvasSources.end()) {
        _canvasSources.push_back(&source);
    }
}

void Graphics::RemoveCanvasSource(CanvasSource& source) { Erase(_canvasSources, &source); }

void Graphics::Add(Renderer& renderer) {
    if (std::ranges::find(_renderers, &renderer) != _renderers.end()) return;
    _renderers.push_back(&renderer);
    if (auto* system = dynamic_cast<ParticleSystem*>(&renderer)) _particleSystems.push_back(system);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) _trails.push_back(trail);
}

void Graphics::Remove(Renderer& renderer) {
    Erase(_renderers, &renderer);
    std::erase(_particleSystems, dynamic_cast<ParticleSystem*>(&renderer));
    std::erase(_trails, dynamic_cast<TrailRenderer*>(&renderer));
}

void Graphics::Add(Camera& camera) {
    if (std::ranges::find(_cameras, &camera) == _cameras.end()) _cameras.push_back(&camera);
}
void Graphics::Remove(Camera& camera) { Erase(_cameras, &camera); }
void Graphics::Add(Light& light) {
    if (std::ranges::find(_lights, &light) == _lights.end()) _lights.push_back(&light);
}
void Graphics::Remove(Light& light) { Erase(_lights, &light); }

void Graphics::RequestRender(Camera& camera) {
    if (std::ranges::find(_requested, Ref<Camera>(camera)) == _requested.end()) {
        _requested.emplace_back(camera);
    }
}

void Graphics::OnLateUpdatesDone(float dt) {
    // By index, since a system may be removed by what it does.
    for (std::size_t i = 0; i < _particleSystems.size(); ++i) _particleSystems[i]->Simulate(dt);
    const double now = World::Current().time.now;
    for (std::size_t i = 0; i < _trails.size(); ++i) _trails[i]->Sample(now);
}

void Graphics::OnDraw() {
    if (drawEachFrame) DrawNow();
}

void Graphics::DrawNow() {
    Collect();
    _device->Draw(_frame);
    _requested.clear();
}

const Frame& Graphics::Collect() {
    _frame.screenSize = World::Current().screenSize;
    _frame.surfaces.clear();
    _frame.skinMatrices.clear();
    _frame.views.clear();
    _frame.ambient = ambient;
    CollectQuality();
    FrameBuilder builder(_frame);
    for (Renderer* renderer : _renderers) renderer->AddTo(builder);
    CollectLights();
    CollectCanvases();

    std::vector<Camera*> cameras = _cameras;
    for (const Ref<Camera>& requested : _requested) {
        if (requested && std::ranges::find(cameras, requested.Get()) == cameras.end()) {
            cameras.push_back(requested.Get());
        }
    }
    // Into textures first, so that the screen can show them; then by depth.
    std::ranges::stable_sort(cameras, [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture != nullptr;
        const bool bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth < b->depth;
    });
    for (Camera* camera : cameras) AddView(*camera, builder);
    return _frame;
}

void Graphics::CollectQuality() {
    QualitySettings defaults;
    const QualitySettings* quality = World::Current().Find<QualitySettings>();
    if (!quality) quality = &defaults;
    _frame.mipmapLimit = std::max(0, quality->globalTextureMipmapLimit);
    _frame.pixelLightCount = std::max(0, quality->pixelLightCount);
    _frame.samples = quality->EffectiveSamples();
    _frame.renderScale = quality->EffectiveRenderScale();
    _frame.softParticles = quality->softParticles;
    _frame.specular = quality->specular;
    _frame.trilinear = quality->trilinearFiltering;
    // Texels a world unit stay about the same from one level to the next.
    _frame.shadowResolution = quality->EffectiveShadowDistance() > 100 ? 2048 : 1024;
}

void Graphics::CollectLights() {
    _frame.lights.clear();
    for (const Light* light : _lights) {
        if (light->intensity <= 0) continue;
        Frame::Light& out = _frame.lights.emplace_back();
        out.directional = light->type == Light::Type::Directional;
        out.position = light->Owner().Position();
        out.direction = light->Owner().Forward();
        out.color = LinearColor(light->color, light->intensity);
        out.range = std::max(light->range, 1e-3f);
        out.cullingMask = light->cullingMask;
    }
    std::ranges::stable_sort(_frame.lights, [](const Frame::Light& a, const Frame::Light& b) {
        if (a.directional != b.directional) return a.directional;
        return a.color.x + a.color.y + a.color.z > b.color.x + b.color.y + b.color.z;
    });
}

void Graphics::CollectCanvases() {
    _frame.canvases.clear();
    for (CanvasSource* source : _canvasSources) source->CollectCanvases(_frame.canvases);
    std::erase_if(_frame.canvases, [](const Frame::Canvas& c) { return !c.list; });
    std::ranges::stable_sort(_frame.canvases, [](const Frame::Canvas& a, const Frame::Canvas& b) {
        if (a.worldSpace != b.worldSpace) return !a.worldSpace;
        return a.sortingOrder < b.sortingOrder;
    });
}

void Graphics::AddView(Camera& camera, const FrameBuilder& builder) {
    Frame::View& view = _frame.views.emplace_back();
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.Owner().Position();
    view.viewport = camera.PixelRect();
    view.target = camera.targetTexture;
    view.clear = static_cast<Frame::View::Clear>(camera.clear);
    view.clearColor = camera.backgroundColor;
    view.backdrop = camera.backdrop;

    const Frustum frustum(view.projection * view.view);
    for (std::uint32_t i = 0; i < _frame.surfaces.size(); ++i) {
        const Frame::Surface& surface = _frame.surfaces[i];
        if (surface.visible && InMask(camera.cullingMask, surface.layer) &&
            Dot(Vec3(surface.frontPlane), view.position) + surface.frontPlane.w >= 0 &&
            frustum.Overlaps(surface.bounds)) {
            view.surfaces.push_back(i);
        }
    }

    const Quat rotation = camera.Owner().Rotation();
    const Vec3 right = rotation * Axis::Right;
    const Vec3 up = rotation * Axis::Up;
    for (const FrameBuilder::FacingEntry& entry : builder.Facings()) {
        if (!InMask(camera.cullingMask, entry.layer) || !frustum.Overlaps(entry.bounds)) continue;
        Frame::Translucent& translucent = view.translucent.emplace_back();
        translucent.material = entry.material;
        translucent.distance = Distance(entry.bounds.Center(), view.position);
        entry.build(view.position, right, up, translucent.triangles);
        if (translucent.triangles.vertices.empty()) {
            view.translucent.pop_back();
            continue;
        }
        translucent.triangles.batches.push_back(
            {translucent.material ? translucent.material->baseMap : nullptr, std::nullopt, 0,
             static_cast<std::uint32_t>(translucent.triangles.vertices.size())});
    }
    std::ranges::stable_sort(view.translucent,
                             [](const auto& a, const auto& b) { return a.distance > b.distance; });

    for (std::uint32_t i = 0; i < _frame.canvases.size(); ++i) {
        const Frame::Canvas& canvas = _frame.canvases[i];
        if (canvas.worldSpace && InMask(camera.cullingMask, canvas.layer)) {
            view.worldCanvases.push_back(i);
        }
    }
    if (camera.renderShadows) AddShadow(view, camera);
}

void Graphics::AddShadow(Frame::View& view, const Camera& camera) {
    QualitySettings defaults;
    const QualitySettings* quality = World::Current().Find<QualitySettings>();
    if (!quality) quality = &defaults;
    if (quality->shadows == QualitySettings::ShadowQuality::Disable) return;
    const float distance = std::min(quality->EffectiveShadowDistance(), camera.farClip);
    if (distance <= camera.nearClip) return;
    const Light* sun = nullptr;
    for (const Light* light : _lights) {
        if (light->type == Light::Type::Directional && light->shadows != Light::Shadows::None &&
            light->intensity > 0) {
            sun = light;
            break;
        }
    }
    if (!sun) return;

    // A sphere round the part of the view that gets shadows, so that the map neither grows nor
    // shrinks as the camera turns.
    const Mat4 toWorld = glm::inverse(view.view);
    const float tanHalf = std::tan(Clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * Deg2Rad);
    const float aspect = camera.Aspect();
    Vec3 center{};
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float z = i & 4 ? distance : camera.nearClip;
        const float h = camera.orthographic ? camera.orthographicSize : tanHalf * z;
        corners[i] = TransformPoint(
            toWorld, {(i & 1 ? 1.0f : -1.0f) * h * aspect, (i & 2 ? 1.0f : -1.0f) * h, z});
        center += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const Vec3& corner : corners) radius = std::max(radius, Distance(corner, center));
    radius = std::ceil(radius);

    const Vec3 direction = sun->Owner().Forward();
    const Vec3 up = std::abs(direction.y) > 0.99f ? Axis::Forward : Axis::Up;
    Mat4 lightView = glm::lookAtLH(Vec3{}, direction, up);
    // Whole texels of the map, so that still things keep still shadow edges.
    const float texel = 2 * radius / static_cast<float>(_frame.shadowResolution);
    Vec3 lightCenter = TransformPoint(lightView, center);
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    // Casters well outside the view, up towards the sun, still cast into it.
    const float reach = radius + 200;
    const Mat4 projection =
        glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius,
                        lightCenter.y + radius, lightCenter.z - reach, lightCenter.z + radius);
    Frame::Shadow& shadow = view.shadow.emplace();
    shadow.viewProjection = projection * lightView;
    shadow.bias = sun->shadowBias;
    shadow.distance = distance;
    shadow.strength = Clamp01(sun->shadowStrength);
    shadow.soft = sun->shadows == Light::Shadows::Soft &&
                  quality->shadows == QualitySettings::ShadowQuality::All;
    const Frustum volume(shadow.viewProjection);
    for (std::uint32_t i = 0; i < _frame.surfaces.size(); ++i) {
        const Frame::Surface& surface = _frame.surfaces[i];
        if (surface.castsShadows && InMask(sun->cullingMask, surface.layer) &&
            volume.Overlaps(surface.bounds)) {
            shadow.casters.push_back(i);
        }
    }
}

}  // namespace veil
