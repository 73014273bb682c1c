#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace veil {

class FrameBuilder;

/// Base of everything that draws: it carries the materials and the shadow settings, and it is
/// seen by the drawing while it runs (enabled on an active object).
class Renderer : public Component {
public:
    enum class ShadowCasting {
        Off,
        On,
        TwoSided,     ///< Both faces cast, for open shells.
        ShadowsOnly,  ///< Casts but is not drawn.
    };

    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
    /// One a submesh. Changes to a shared material show on every renderer that holds it.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    /// A plane in the object's own space, the normal first: a camera behind it (where
    /// Dot(normal, eye) + w < 0) does not draw this renderer, as it does not see a one-sided
    /// wall from behind, though the shadow falls as ever. None is drawn from everywhere.
    std::optional<Vec4> frontPlane;
    /// A coarser mesh, on the same skin where there is one, that casts the shadow in place of
    /// the one drawn, submesh for submesh; none casts with the drawn one. It is drawn only into
    /// the sun's map, where only its outline counts, and costs the fewer triangles there.
    std::shared_ptr<Mesh> shadowMesh;
    /// A coarser mesh, on the same skin and the same texture layout, drawn in place of the one
    /// drawn, submesh for submesh, in a view where the renderer stands less than `coarseBelow`
    /// of the view's height tall, which the quality's LOD bias multiplies first. None draws the
    /// one mesh at every distance.
    std::shared_ptr<Mesh> coarseMesh;
    /// A figure's coarse mesh has half its sides round each curve; where the figure stands under
    /// about a seventh of the picture's height, those curves still stray from the full ones by
    /// under a pixel, so the swap does not show.
    float coarseBelow = 0.15f;
    /// As `coarseMesh`, less coarse, drawn where the renderer stands less than `middleBelow` of
    /// the view's height tall but not as small as where the coarse mesh is.
    std::shared_ptr<Mesh> middleMesh;
    /// A figure's middle mesh has three quarters of its sides round each curve, which stray from
    /// the full ones by about a quarter of what the coarse mesh's do: under a pixel still where
    /// the figure stands under about a third of the picture's height.
    float middleBelow = 0.3f;

    /// The first shared material, or none.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Makes `material` the only one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of a material, made from the shared one on the first call and
    /// put in its place, so that changes to it stay on this renderer. None where there is none.
    Material* GetMaterial(std::size_t index = 0);

    /// The box in the world around what it draws, right for the pose at the moment of the call.
    virtual Bounds WorldBounds() const = 0;

protected:
    friend class Graphics;

    void OnEnable() override;
    void OnDisable() override;
    void CopyRendererTo(Renderer& copy) const;
    /// Adds what it draws this frame.
    virtual void AddTo(FrameBuilder& builder) = 0;

private:
    std::vector<Id> _ownMaterials;  ///< Ids of the copies that GetMaterial made.
};

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> drawn, std::shared_ptr<Material> material = {})
        : mesh(std::move(drawn)) {
        if (material) sharedMaterials.push_back(std::move(material));
    }

    /// Around the object's position when there is no mesh.
    Bounds WorldBounds() const override;

protected:
    void AddTo(FrameBuilder& builder) override;
    void CopyTo(Object& copy) const override;
};

/// The box around every running renderer under `root`; false, leaving `bounds` alone, when there is
/// none.
bool RenderedBounds(Object& root, Bounds& bounds);
/// The box around all of `renderers`; false, leaving `bounds` alone, when there are none.
bool RenderedBounds(std::span<Renderer* const> renderers, Bounds& bounds);

}  // namespace veil
