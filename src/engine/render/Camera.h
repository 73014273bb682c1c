#pragma once

#include <memory>
#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace veil {

/// A view into the world, drawn onto the screen or into a texture. It looks along its object's
/// +z, with +y up.
class Camera : public Component {
public:
    enum class Clear {
        Sky,    ///< The ambient sky's gradient.
        Color,  ///< `backgroundColor`.
        Depth,  ///< Keeps the colours that are there, for a camera drawn over another.
        Nothing,
    };

    float fieldOfView = 60;  ///< Vertical, in degrees.
    float nearClip = 0.3f;   ///< World units.
    float farClip = 1000;    ///< World units.
    bool orthographic = false;
    float orthographicSize = 5;               ///< Half the view's height in world units.
    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< Bit n draws the objects of layer n.
    Clear clear = Clear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  ///< sRGB.
    /// The sky clear's own colours and ground; none takes the ambient sky with no ground.
    std::optional<Backdrop> backdrop;
    float depth = 0;  ///< Cameras onto the same target draw in rising order.
    /// Where it draws; none is the screen. The texture's size is the picture's.
    std::shared_ptr<Texture> targetTexture;
    Rect viewport{{0, 0}, {1, 1}};  ///< The part of the target it covers, 0..1.
    bool renderShadows = true;

    /// The first running camera on an object tagged "MainCamera"; none when there is none.
    static Camera* Main();

    /// Width over height, of the viewport unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }
    /// The viewport's size in pixels, on the target or the screen.
    Vec2 PixelSize() const;
    /// The viewport's rectangle in pixels of the target or the screen.
    Rect PixelRect() const;

    Mat4 ViewMatrix() const;
    /// Depth from -1 at `nearClip` to 1 at `farClip`.
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(farClip); }
    /// The same with its far plane at `far` world units.
    Mat4 ProjectionMatrix(float far) const;

    /// From the near plane through a pixel of the target or the screen, bottom left first.
    Ray ScreenPointToRay(const Vec2& pixel) const;
    /// The same with the viewport from (0, 0) to (1, 1).
    Ray ViewportPointToRay(const Vec2& point) const;
    /// x and y in pixels from the bottom left; z is the distance in front of the camera along
    /// its forward axis, 0 or less behind it.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    /// Back from pixels and a distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    /// Draws this camera once, in this frame's drawing, even while it is disabled.
    void Render();
    /// Every setting but the target.
    void CopyFrom(const Camera& other);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Object& copy) const override;

private:
    friend class Graphics;

    float _aspect = 0;
};

}  // namespace veil
