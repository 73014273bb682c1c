#include "engine/render/Graphics.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Enclosure.h"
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

/// Whether two boxes in the sun's space meet as the sun sees them, across its light.
bool OverlapsAcross(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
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
void Graphics::Add(Enclosure& enclosure) {
    if (std::ranges::find(_enclosures, &enclosure) == _enclosures.end()) {
        _enclosures.push_back(&enclosure);
    }
}
void Graphics::Remove(Enclosure& enclosure) { Erase(_enclosures, &enclosure); }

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
    _lodBias = quality->lodBias;
    _coarsest = quality->maximumLODLevel > 0;
    // Texels a world unit stay about the same from one level to the next: the map's side grows
    // with the distance that it covers.
    const float shadowDistance = quality->EffectiveShadowDistance();
    _frame.shadowResolution = shadowDistance > 100 ? 2048 : shadowDistance > 50 ? 1024 : 512;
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
    // Clearing to a colour costs the device less than drawing the sky behind everything, and a
    // tiled one least, as nothing of the last frame is read back.
    if (view.clear == Frame::View::Clear::Sky && Enclosed(camera)) {
        view.clear = Frame::View::Clear::Color;
        view.clearColor = view.backdrop ? view.backdrop->sky : ambient.sky;
    }

    const Frustum frustum(view.projection * view.view);
    // Copies for coarse meshes go on the end, so the count is taken first.
    const auto count = static_cast<std::uint32_t>(_frame.surfaces.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const Frame::Surface& surface = _frame.surfaces[i];
        if (surface.visible && InMask(camera.cullingMask, surface.layer) &&
            Dot(Vec3(surface.frontPlane), view.position) + surface.frontPlane.w >= 0 &&
            frustum.Overlaps(surface.bounds)) {
            view.surfaces.push_back(InDetailFor(view, i));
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

std::uint32_t Graphics::InDetailFor(const Frame::View& view, std::uint32_t index) {
    const Frame::Surface& surface = _frame.surfaces[index];
    if (!surface.coarseMesh && !surface.middleMesh) return index;
    std::shared_ptr<const Mesh> drawn =
        surface.coarseMesh ? surface.coarseMesh : surface.middleMesh;
    if (!_coarsest) {
        // The share of the view's height that the box's largest side spans at its middle, as
        // far from the eye as the middle is: the bias makes a surface count as that much taller.
        const Vec4 clip = view.projection * view.view * Vec4(surface.bounds.Center(), 1);
        const Vec3 size = surface.bounds.Size();
        const float share = std::max({size.x, size.y, size.z}) * view.projection[1][1] /
                            (2 * std::max(clip.w, 1e-4f)) * _lodBias;
        if (clip.w <= 0) return index;
        if (surface.coarseMesh && share < surface.coarseBelow) {
            drawn = surface.coarseMesh;
        } else if (surface.middleMesh && share < surface.middleBelow) {
            drawn = surface.middleMesh;
        } else {
            return index;
        }
    }
    // The copy is for this view alone: nothing looks for it among the casters or the visible.
    Frame::Surface copy = surface;
    copy.mesh = std::move(drawn);
    copy.coarseMesh.reset();
    copy.middleMesh.reset();
    copy.visible = false;
    copy.castsShadows = false;
    _frame.surfaces.push_back(std::move(copy));
    return static_cast<std::uint32_t>(_frame.surfaces.size() - 1);
}

bool Graphics::Enclosed(const Camera& camera) const {
    if (_enclosures.empty()) return false;
    const Mat4 toWorld = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    std::array<Vec3, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec4 p = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, -1, 1);
        corners[i] = Vec3(p) / p.w;
    }
    return std::ranges::any_of(_enclosures, [&](const Enclosure* enclosure) {
        // A hair inside, so that a wall that the near plane touches is not cut open.
        const Bounds inside = enclosure->WorldInside().Grown(-0.1f);
        return std::ranges::all_of(corners, [&](const Vec3& c) { return inside.Contains(c); });
    });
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

    // The part of the view that gets shadows, and the sphere round it. The sphere sets the size
    // of a texel, which is then the same wherever the camera turns and whatever the map covers:
    // shadows keep their softness, and still ones keep still edges.
    const Mat4 slice = camera.ProjectionMatrix(distance) * view.view;
    const Mat4 sliceToWorld = glm::inverse(slice);
    std::array<Vec3, 8> corners;
    Vec3 center{};
    for (int i = 0; i < 8; ++i) {
        const Vec4 p = sliceToWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = Vec3(p) / p.w;
        center += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const Vec3& corner : corners) radius = std::max(radius, Distance(corner, center));
    const float texel = 2 * std::ceil(radius) / static_cast<float>(_frame.shadowResolution);

    // In the sun's space, z runs the way the light travels and a shadow falls straight along it.
    const Vec3 direction = sun->Owner().Forward();
    const Vec3 up = std::abs(direction.y) > 0.99f ? Axis::Forward : Axis::Up;
    const Mat4 lightView = glm::lookAtLH(Vec3{}, direction, up);
    std::optional<Bounds> area = ShadowedArea(view, lightView, corners);
    if (!area) return;

    Frame::Shadow& shadow = view.shadow.emplace();
    shadow.bias = sun->shadowBias;
    shadow.distance = distance;
    shadow.strength = Clamp01(sun->shadowStrength);
    shadow.soft = sun->shadows == Light::Shadows::Soft &&
                  quality->shadows == QualitySettings::ShadowQuality::All;
    // A caster's shadow lies within its outline as the sun sees it, from the caster on as far as
    // the farthest receiver; one that meets nothing seen is left out.
    const Frustum seen(slice);
    std::optional<Bounds> cast;
    std::vector<Bounds> casters;  ///< In the sun's space.
    for (std::uint32_t i = 0; i < _frame.surfaces.size(); ++i) {
        const Frame::Surface& surface = _frame.surfaces[i];
        if (!surface.castsShadows || !InMask(sun->cullingMask, surface.layer)) continue;
        const Bounds inLight = surface.bounds.Transformed(lightView);
        const float fall = area->max.z - inLight.min.z;
        if (fall < 0 || !OverlapsAcross(inLight, *area) ||
            !seen.Overlaps(surface.bounds, direction * fall)) {
            continue;
        }
        shadow.casters.push_back(i);
        casters.push_back(inLight);
        EncloseInto(cast, inLight);
    }
    if (!cast) cast = area;

    // The map covers where the casters' shadows meet what is seen, wider by what the filter and
    // the receivers' offset along their normals reach, on a grid of whole texels fixed in the
    // world.
    const float margin = shadow.bias + 8 * texel;
    MarkShadowed(view, lightView, casters, margin, distance);
    const Vec2 low =
        glm::floor((glm::max(Vec2(area->min), Vec2(cast->min)) - margin) / texel) * texel;
    const Vec2 high = glm::min(Vec2(area->max), Vec2(cast->max)) + margin;
    const Vec2 needed = glm::max(high - low, Vec2(texel));
    shadow.resolution = ShadowTexels(CeilToInt(std::max(needed.x, needed.y) / texel));
    const float side = static_cast<float>(shadow.resolution) * texel;
    const Mat4 projection =
        glm::orthoLH_NO(low.x, low.x + side, low.y, low.y + side,
                        std::min(cast->min.z, area->min.z) - margin, area->max.z + margin);
    shadow.viewProjection = projection * lightView;
}

void Graphics::MarkShadowed(const Frame::View& view, const Mat4& lightView,
                            const std::vector<Bounds>& casters, float margin, float distance) {
    for (const std::uint32_t i : view.surfaces) {
        Frame::Surface& surface = _frame.surfaces[i];
        if (!surface.receivesShadows || surface.shadowed) continue;
        // Shadows have faded out wholly by the shadow distance from the eye.
        const Vec3 nearest = glm::clamp(view.position, surface.bounds.min, surface.bounds.max);
        if (Distance(nearest, view.position) >= distance) continue;
        const Bounds inLight = surface.bounds.Transformed(lightView);
        surface.shadowed = std::ranges::any_of(casters, [&](const Bounds& caster) {
            return inLight.max.z >= caster.min.z &&
                   OverlapsAcross(inLight, caster.Grown(2 * margin));
        });
    }
}

std::optional<Bounds> Graphics::ShadowedArea(const Frame::View& view, const Mat4& lightView,
                                             const std::array<Vec3, 8>& slice) const {
    std::optional<Bounds> receiving;
    for (const std::uint32_t i : view.surfaces) {
        const Frame::Surface& surface = _frame.surfaces[i];
        if (!surface.receivesShadows || !surface.material->lit) continue;
        EncloseInto(receiving, surface.bounds.Transformed(lightView));
    }
    if (!receiving) return std::nullopt;
    Bounds seen = Bounds::Around(TransformPoint(lightView, slice[0]));
    for (const Vec3& corner : slice) seen.Enclose(TransformPoint(lightView, corner));
    const Bounds area{glm::max(seen.min, receiving->min), glm::min(seen.max, receiving->max)};
    if (glm::any(glm::greaterThan(area.min, area.max))) return std::nullopt;
    return area;
}

int Graphics::ShadowTexels(int needed) const {
    // In whole tiles of a device that draws in tiles, so that the part it draws ends on one.
    constexpr int Tile = 64;
    return std::clamp((needed + Tile - 1) / Tile * Tile, Tile, _frame.shadowResolution);
}

}  // namespace veil
