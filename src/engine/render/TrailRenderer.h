#pragma once

#include <deque>

#include "engine/render/Renderer.h"

namespace veil {

/// A ribbon that follows its object and fades behind it, facing the camera.
class TrailRenderer : public Renderer {
public:
    float time = 5;                    ///< Seconds that a point of the ribbon lasts.
    float startWidth = 1;              ///< World units at the object.
    float endWidth = 0;                ///< World units at the oldest point.
    Color startColor = Colors::White;  ///< sRGB, multiplies the material.
    Color endColor = Colors::White;
    int numCapVertices = 0;          ///< Extra vertices that round each end.
    float minVertexDistance = 0.1f;  ///< World units the object moves before a point is added.
    bool emitting = true;            ///< False stops adding points; those there still fade.
    bool autodestruct =
        false;  ///< Destroys the object once it stands still and the ribbon is gone.

    /// Removes every point.
    void Clear() { _points.clear(); }
    std::size_t PositionCount() const { return _points.size(); }

    Bounds WorldBounds() const override;

    /// One point of the ribbon, oldest first.
    struct Point {
        Vec3 position;
        double time = 0;  ///< Game seconds at which it was added.
    };
    const std::deque<Point>& Points() const { return _points; }
    /// Drops the faded points and adds the object's position when it has moved far enough.
    void Sample(double now);

protected:
    void OnEnable() override;
    void AddTo(FrameBuilder& builder) override;
    void CopyTo(Object& copy) const override;

private:
    std::deque<Point> _points;
    double _lastMoveTime = 0;
};

}  // namespace veil
