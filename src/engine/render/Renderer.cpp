/*
 * Keeps a renderer's materials and its place in Graphics, which it joins when enabled and leaves
 * when disabled, and supplies the box and the mesh of a plain mesh renderer. AddTo hands the mesh,
 * its matrix and its box to a FrameBuilder. GetMaterial swaps a shared material for a private
 * copy, remembered by id in _ownMaterials.
 */
#include "engine/render/Renderer.h"

#include "engine/render/FrameBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace veil {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterials.assign(1, std::move(material));
}

Material* Renderer::GetMaterial(std::size_t index) {
    if (index >= sharedMaterials.size() || !sharedMaterials[index]) return nullptr;
    std::shared_ptr<Material>& slot = sharedMaterials[index];
    // Ownership goes by id and not by slot: a shared material put into the slot later is cloned
    // afresh, while a second call for the same copy returns it as it is.
    if (std::ranges::find(_ownMaterials, slot->GetId()) == _ownMaterials.end()) {
        slot = slot->Clone();
        _ownMaterials.push_back(slot->GetId());
    }
    return slot.get();
}

void Renderer::OnEnable() { Use<Graphics>().Add(*this); }

void Renderer::OnDisable() {
    // Without a Graphics in the world there is no list to leave.
    if (Graphics* graphics = World::Current().Find<Graphics>()) graphics->Remove(*this);
}

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.shadowCasting = shadowCasting;
    copy.receiveShadows = receiveShadows;
    copy.frontPlane = frontPlane;
    copy.shadowMesh = shadowMesh;
    copy.coarseMesh = coarseMesh;
    copy.coarseBelow = coarseBelow;
    copy.middleMesh = middleMesh;
    copy.middleBelow = middleBelow;
    // The copy shares what this one shares; its own instances it makes anew when asked.
    copy.sharedMaterials = sharedMaterials;
    copy.SetEnabled(Enabled());
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return Bounds::Around(Owner().Position());
    return mesh->LocalBounds().Transformed(Owner().WorldMatrix());
}

void MeshRenderer::AddTo(FrameBuilder& builder) {
    if (!mesh || mesh->VertexCount() == 0) return;
    builder.AddMesh(*this, mesh, Owner().WorldMatrix(), {}, WorldBounds());
}

void MeshRenderer::CopyTo(Object& copy) const {
    auto& made = copy.Add<MeshRenderer>();
    made.mesh = mesh;
    CopyRendererTo(made);
}

bool RenderedBounds(Object& root, Bounds& bounds) {
    return RenderedBounds(root.AllInChildren<Renderer>(), bounds);
}

bool RenderedBounds(std::span<Renderer* const> renderers, Bounds& bounds) {
    bool any = false;
    for (Renderer* renderer : renderers) {
        const Bounds b = renderer->WorldBounds();
        // The first box replaces what the caller passed in, so an old value of bounds does not
        // widen the result.
        if (any) {
            bounds.Enclose(b);
        } else {
            bounds = b;
        }
        any = true;
    }
    return any;
}

}  // namespace veil
