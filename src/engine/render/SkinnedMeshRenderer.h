#pragma once

#include "engine/render/Renderer.h"

namespace veil {

/// Draws a mesh bent by bones, which are ordinary objects: whatever moves them poses the mesh.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    /// One a bind pose of the mesh's skin. A missing bone leaves its part where it was bound.
    std::vector<Ref<Object>> bones;
    Ref<Object> rootBone;  ///< For the game's use; the drawing needs only `bones`.

    /// Tight around the posed vertices, ragdolls included. The pose is read at the call, so a
    /// move or a rescale just made is seen.
    Bounds WorldBounds() const override;
    /// The posed mesh in this object's own space: a mesh collider on the same object lines up
    /// with what is drawn. Texture coordinates and indices are copied.
    void BakeMesh(Geometry& out) const;
    /// For each bone, the matrix from the mesh's bound space into the world.
    void SkinMatrices(std::vector<Mat4>& out) const;

protected:
    void OnCreate() override;
    void AddTo(FrameBuilder& builder) override;
    /// The copy's bones are the copied ones, where they were copied along.
    void CopyTo(Object& copy) const override;

private:
    /// Skins the positions into the world; the normals too when asked.
    void Pose(std::vector<Vec3>& positions, std::vector<Vec3>* normals) const;
    /// A cheap box that holds the pose, for culling: each bone's bound box, moved.
    Bounds LooseWorldBounds() const;
    bool PoseUnchanged() const;

    /// Where a copy finds each bone: so many parents up from its object, then down that path.
    struct BoneAddress {
        int up = -1;  ///< -1 when the bone is not below any of this object's parents.
        std::string path;
    };
    std::vector<BoneAddress> _boneAddresses;

    mutable std::vector<Mat4> _matrices;
    mutable std::vector<std::uint32_t> _poseKey;  ///< Pose versions of the bones last skinned.
    mutable Id _poseMeshId = 0;
    mutable std::uint32_t _poseMeshVersion = 0;
    mutable Bounds _bounds;
    mutable std::vector<Vec3> _posed;
    mutable std::vector<Bounds> _boneBoxes;  ///< In each bone's bound space.
    mutable Id _boxesMeshId = 0;
    mutable std::uint32_t _boxesMeshVersion = 0;
};

}  // namespace veil
