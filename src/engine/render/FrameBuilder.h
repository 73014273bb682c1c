#pragma once

#include <functional>
#include <span>

#include "engine/render/Frame.h"

namespace veil {

class Renderer;

/// What renderers add their drawing to while Graphics builds a frame.
class FrameBuilder {
public:
    /// Builds camera-facing triangles for one view; given the camera's position and its right
    /// and up axes in the world.
    using Facing =
        std::function<void(const Vec3& eye, const Vec3& right, const Vec3& up, DrawList& out)>;

    explicit FrameBuilder(Frame& frame) : _frame(frame) {}

    /// A surface a submesh, with the renderer's materials (the last one serves any further
    /// submeshes). `skin` holds world matrices for a skinned mesh, with `model` unused. The
    /// renderer's shadow and coarse meshes stand in for `mesh` where they have the submesh.
    void AddMesh(const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                 const Mat4& model, std::span<const Mat4> skin, const Bounds& bounds);
    /// Triangles that each view builds for itself, when `bounds` is in its frustum.
    void AddFacing(const Renderer& renderer, const Bounds& bounds, Facing build);

    struct FacingEntry {
        Facing build;
        Bounds bounds;
        int layer = 0;
        std::shared_ptr<const Material> material;
    };
    const std::vector<FacingEntry>& Facings() const { return _facings; }

private:
    Frame& _frame;
    std::vector<FacingEntry> _facings;
};

}  // namespace veil
