/*
 * Converts between world, viewport and pixel space for one view, and lists the camera with
 * Graphics while it is enabled. The conversions share PixelRect for the covered pixels and Aspect
 * for the shape, and both follow the target texture or, without one, the screen. Nothing is
 * cached, so each call sees the current pose and settings.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace veil {

Camera* Camera::Main() {
    Graphics* graphics = World::Current().Find<Graphics>();
    if (!graphics) return nullptr;
    for (Camera* camera : graphics->Cameras()) {
        if (camera->Owner().tag == "MainCamera") return camera;
    }
    return nullptr;
}

Vec2 Camera::PixelSize() const { return PixelRect().Size(); }

Rect Camera::PixelRect() const {
    const Vec2 whole = targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height())
                                     : Vec2(World::Current().screenSize);
    // A viewport from (0.5, 0) to (1, 1) on an 800 by 600 target gives (400, 0) to (800, 600).
    return {viewport.min * whole, viewport.max * whole};
}

float Camera::Aspect() const {
    // Zero stands for no override; an empty viewport then falls back to 1 instead of dividing by
    // zero.
    if (_aspect > 0) return _aspect;
    const Vec2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The scale of the object plays no part in what it sees.
    return glm::inverse(Compose(Owner().Position(), Owner().Rotation(), Vec3(1)));
}

Mat4 Camera::ProjectionMatrix(float far) const {
    const float aspect = Aspect();
    if (orthographic) {
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect,
                               -orthographicSize, orthographicSize, nearClip, far);
    }
    // The projection degenerates at 0 and 180 degrees, hence the clamp.
    return glm::perspectiveLH_NO(Clamp(fieldOfView, 0.01f, 179.0f) * Deg2Rad, aspect, nearClip,
                                 far);
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    const Rect rect = PixelRect();
    const Vec2 size = glm::max(rect.Size(), Vec2(1));
    return ViewportPointToRay((pixel - rect.min) / size);
}

Ray Camera::ViewportPointToRay(const Vec2& point) const {
    const Mat4 unproject = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const Vec2 ndc = point * 2.0f - 1.0f;
    const auto at = [&](float depth) {
        const Vec4 world = unproject * Vec4(ndc, depth, 1);
        return Vec3(world) / world.w;
    };
    // Unprojecting both the near and the far depth serves either projection: rays fan out in
    // perspective and run parallel in orthographic.
    const Vec3 nearPoint = at(-1);
    Vec3 direction = Normalized(at(1) - nearPoint);
    if (direction == Vec3{}) direction = Owner().Forward();
    return {nearPoint, direction};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 eye = TransformPoint(ViewMatrix(), world);
    const Vec4 clip = ProjectionMatrix() * Vec4(eye, 1);
    // In perspective w is the distance ahead, so a point level with the camera would divide by
    // zero. Behind it w is negative and x and y come out mirrored, so check z before using them.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {Vec2(clip) / w * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 point = WorldToViewportPoint(world);
    const Rect rect = PixelRect();
    return {rect.min + Vec2(point) * rect.Size(), point.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Rect rect = PixelRect();
    const Vec2 ndc = (Vec2(screen) - rect.min) / glm::max(rect.Size(), Vec2(1)) * 2.0f - 1.0f;
    // Half the view's height at that distance: a 90 degree view at z 10 gives 10, so with aspect 2
    // an ndc x of 0.5 lands 10 units to the right. In perspective, z 0 gives the camera's own
    // position for every pixel.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Deg2Rad) * screen.z;
    const Vec3 eye{ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z};
    return TransformPoint(glm::inverse(ViewMatrix()), eye);
}

void Camera::Render() { Use<Graphics>().RequestRender(*this); }

void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClip = other.nearClip;
    farClip = other.farClip;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    cullingMask = other.cullingMask;
    clear = other.clear;
    backgroundColor = other.backgroundColor;
    backdrop = other.backdrop;
    depth = other.depth;
    viewport = other.viewport;
    renderShadows = other.renderShadows;
    // The raw override is copied, 0 included, so a camera that follows its viewport goes on doing
    // so.
    _aspect = other._aspect;
}

void Camera::OnEnable() { Use<Graphics>().Add(*this); }

void Camera::OnDisable() {
    if (Graphics* graphics = World::Current().Find<Graphics>()) graphics->Remove(*this);
}

void Camera::CopyTo(Object& copy) const {
    auto& made = copy.Add<Camera>();
    made.CopyFrom(*this);
    // CopyFrom leaves the target out, so a full copy has to add it; both cameras then draw into
    // the same texture.
    made.targetTexture = targetTexture;
    made.SetEnabled(Enabled());
}

}  // namespace veil
