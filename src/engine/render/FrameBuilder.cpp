/*
 * Turns what renderers submit into surfaces and skin matrices of the shared Frame, while
 * camera-facing triangles wait here as callbacks. Graphics has the renderers fill one builder
 * before it adds any view, since views refer to surfaces by index. The callbacks run later, once
 * for each view that sees their layer and bounds.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/render/Renderer.h"

namespace veil {

void FrameBuilder::AddMesh(const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                           const Mat4& model, std::span<const Mat4> skin, const Bounds& bounds) {
    // The clamp below takes size() - 1, which would wrap round on an empty list.
    if (renderer.sharedMaterials.empty()) return;
    // Taken before the insert, so that it is the offset of this mesh's own matrices.
    const auto firstSkin = static_cast<std::uint32_t>(_frame.skinMatrices.size());
    _frame.skinMatrices.insert(_frame.skinMatrices.end(), skin.begin(), skin.end());
    using Casting = Renderer::ShadowCasting;
    // Without a plane, (0, 0, 0, 1) gives 0 + 1 >= 0 for any eye position, so the view's test
    // passes.
    const Vec4 frontPlane =
        renderer.frontPlane ? TransformPlane(renderer.Owner().WorldMatrix(), *renderer.frontPlane)
                            : Vec4(0, 0, 0, 1);
    for (std::uint32_t i = 0; i < mesh->submeshes.size(); ++i) {
        // With two materials, submesh 3 takes index min(3, 1) = 1.
        const auto& material =
            renderer.sharedMaterials[std::min<std::size_t>(i, renderer.sharedMaterials.size() - 1)];
        if (!material || mesh->submeshes[i].indexCount == 0) continue;
        Frame::Surface& surface = _frame.surfaces.emplace_back();
        surface.mesh = mesh;
        surface.submesh = i;
        const auto has = [i](const std::shared_ptr<Mesh>& other) {
            return other && i < other->submeshes.size() && other->submeshes[i].indexCount > 0;
        };
        if (has(renderer.shadowMesh)) surface.shadowMesh = renderer.shadowMesh;
        if (has(renderer.coarseMesh)) {
            surface.coarseMesh = renderer.coarseMesh;
            surface.coarseBelow = renderer.coarseBelow;
        }
        if (has(renderer.middleMesh)) {
            surface.middleMesh = renderer.middleMesh;
            surface.middleBelow = renderer.middleBelow;
        }
        surface.material = material;
        surface.model = skin.empty() ? model : Mat4(1.0f);
        surface.firstSkinMatrix = firstSkin;
        surface.skinMatrixCount = static_cast<std::uint32_t>(skin.size());
        surface.bounds = bounds;
        surface.layer = renderer.Owner().layer;
        surface.castsShadows = renderer.shadowCasting != Casting::Off;
        surface.twoSidedShadows = renderer.shadowCasting == Casting::TwoSided;
        surface.receivesShadows = renderer.receiveShadows;
        // MarkShadowed raises this later, when a caster's shadow may reach the surface.
        surface.shadowed = false;
        surface.visible = renderer.shadowCasting != Casting::ShadowsOnly;
        surface.frontPlane = frontPlane;
    }
}

void FrameBuilder::AddFacing(const Renderer& renderer, const Bounds& bounds, Facing build) {
    _facings.push_back(
        {std::move(build), bounds, renderer.Owner().layer, renderer.SharedMaterial()});
}

}  // namespace veil
