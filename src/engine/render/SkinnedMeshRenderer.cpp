/*
 * Places a mesh's vertices by the world matrices of its bones, for boxes, baking and drawing.
 * SkinMatrices gives one matrix a bind pose; Pose blends them for each vertex here, while AddTo
 * hands the matrices themselves to the FrameBuilder. Boxes are cached in mutable fields, keyed by
 * mesh id, mesh version and, for the tight box, pose versions. A copy first holds the original's
 * bones; CopyTo notes where each stands in the tree, and OnCreate swaps in the matching ones.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <limits>

#include "engine/render/FrameBuilder.h"

namespace veil {

void SkinnedMeshRenderer::SkinMatrices(std::vector<Mat4>& out) const {
    out.clear();
    if (!mesh) return;
    const auto& bindPoses = mesh->skin.bindPoses;
    const Mat4& own = Owner().WorldMatrix();
    out.reserve(bindPoses.size());
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        // Where bones is shorter than the bind poses, the rest count as missing, so there is still
        // one matrix a bind pose.
        const Object* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // Without its bone a part stays as it was bound, carried by this object.
        out.push_back(bone ? bone->WorldMatrix() * bindPoses[i] : own);
    }
}

// Needs a mesh, which the callers check first, and overwrites _matrices.
void SkinnedMeshRenderer::Pose(std::vector<Vec3>& positions, std::vector<Vec3>* normals) const {
    const Geometry& geometry = mesh->GetGeometry();
    const Mesh::Skin& skin = mesh->skin;
    SkinMatrices(_matrices);
    const Mat4& own = Owner().WorldMatrix();
    const std::size_t count = geometry.positions.size();
    positions.resize(count);
    if (normals) normals->resize(geometry.normals.size());
    const bool skinned = skin.joints.size() == count && skin.weights.size() == count;
    for (std::size_t v = 0; v < count; ++v) {
        // Each bone's placing of the vertex, weighed: cheaper than blending the matrices.
        const Vec3& p = geometry.positions[v];
        Vec3 position{};
        Vec3 normal{};
        float total = 0;
        if (skinned) {
            for (int k = 0; k < 4; ++k) {
                const float weight = skin.weights[v][k];
                const std::size_t joint = skin.joints[v][k];
                if (weight <= 0 || joint >= _matrices.size()) continue;
                position += TransformPoint(_matrices[joint], p) * weight;
                if (normals && v < normals->size()) {
                    normal += TransformVector(_matrices[joint], geometry.normals[v]) * weight;
                }
                total += weight;
            }
        }
        if (total < 1e-6f) {
            // Unweighted: carried by this object.
            positions[v] = TransformPoint(own, p);
            if (normals && v < normals->size()) {
                (*normals)[v] = Normalized(TransformVector(own, geometry.normals[v]));
            }
            continue;
        }
        // Skipped joints or uneven weights leave a total other than 1: weights 0.5 and 0.3 are
        // divided by 0.8. This keeps the vertex between its bones' placings, which
        // LooseWorldBounds relies on.
        positions[v] = position / total;
        if (normals && v < normals->size()) (*normals)[v] = Normalized(normal);
    }
}

// Checks the key that WorldBounds stored, this object first and then the bones in order. A missing
// bone counts as 0 and a present one as its version plus 1, so a bone at version 0 still differs
// from none.
bool SkinnedMeshRenderer::PoseUnchanged() const {
    if (!mesh || _poseMeshId != mesh->GetId() || _poseMeshVersion != mesh->Version()) return false;
    std::size_t i = 0;
    const auto same = [&](const Object* object) {
        const std::uint32_t version = object ? object->PoseVersion() + 1 : 0;
        const bool match = i < _poseKey.size() && _poseKey[i] == version;
        ++i;
        return match;
    };
    if (!same(&Owner())) return false;
    for (const Ref<Object>& bone : bones) {
        if (!same(bone.Get())) return false;
    }
    // A longer bone list has already failed in the lambda; a shorter one fails here, as the key
    // has entries left over.
    return i == _poseKey.size();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh || mesh->VertexCount() == 0) return Bounds::Around(Owner().Position());
    if (PoseUnchanged()) return _bounds;
    Pose(_posed, nullptr);
    _bounds = Bounds::Around(_posed.front());
    for (const Vec3& p : _posed) _bounds.Enclose(p);
    _poseKey.clear();
    _poseKey.push_back(Owner().PoseVersion() + 1);
    for (const Ref<Object>& bone : bones) _poseKey.push_back(bone ? bone->PoseVersion() + 1 : 0);
    _poseMeshId = mesh->GetId();
    _poseMeshVersion = mesh->Version();
    return _bounds;
}

Bounds SkinnedMeshRenderer::LooseWorldBounds() const {
    if (!mesh || mesh->VertexCount() == 0) return Bounds::Around(Owner().Position());
    // A tight box at hand is the better one. The loose box made below is not stored in _bounds,
    // since WorldBounds would then return it as tight.
    if (PoseUnchanged()) return _bounds;
    const Mesh::Skin& skin = mesh->skin;
    const Geometry& geometry = mesh->GetGeometry();
    const std::size_t count = geometry.positions.size();
    if (skin.joints.size() != count || skin.weights.size() != count) return WorldBounds();
    if (_boxesMeshId != mesh->GetId() || _boxesMeshVersion != mesh->Version()) {
        // Each bone's box holds every vertex that it moves at all: a blend of bones puts a
        // vertex between the places where those bones would each put it, so inside their boxes.
        const float inf = std::numeric_limits<float>::max();
        // One box more than there are bind poses: the last holds the vertices that no bone moves,
        // in the mesh's space. A box starts with min above max, and one still that way is empty
        // and skipped below.
        _boneBoxes.assign(skin.bindPoses.size() + 1, Bounds{Vec3(inf), Vec3(-inf)});
        for (std::size_t v = 0; v < count; ++v) {
            bool any = false;
            for (int k = 0; k < 4; ++k) {
                const std::size_t joint = skin.joints[v][k];
                if (skin.weights[v][k] <= 0 || joint >= skin.bindPoses.size()) continue;
                _boneBoxes[joint].Enclose(
                    TransformPoint(skin.bindPoses[joint], geometry.positions[v]));
                any = true;
            }
            if (!any) _boneBoxes.back().Enclose(geometry.positions[v]);
        }
        _boxesMeshId = mesh->GetId();
        _boxesMeshVersion = mesh->Version();
    }
    const Mat4& own = Owner().WorldMatrix();
    std::optional<Bounds> result;
    for (std::size_t i = 0; i < _boneBoxes.size(); ++i) {
        const Bounds& box = _boneBoxes[i];
        if (box.min.x > box.max.x) continue;
        // The boxes already include the bind pose, so a bone's world matrix completes the move.
        // For a missing bone the inverse first takes the bind pose out again. The last box uses
        // this object's matrix, even if bones has an entry at that index.
        const Object* bone =
            i < bones.size() && i + 1 < _boneBoxes.size() ? bones[i].Get() : nullptr;
        // A missing bone leaves its part bound to this object, as the skinning does.
        const Mat4 matrix =
            bone ? bone->WorldMatrix()
                 : (i + 1 < _boneBoxes.size() ? own * glm::inverse(skin.bindPoses[i]) : own);
        EncloseInto(result, box.Transformed(matrix));
    }
    return result ? *result : Bounds::Around(Owner().Position());
}

void SkinnedMeshRenderer::BakeMesh(Geometry& out) const {
    out = Geometry{};
    if (!mesh) return;
    const Geometry& geometry = mesh->GetGeometry();
    Pose(out.positions, &out.normals);
    const Mat4 toLocal = glm::inverse(Owner().WorldMatrix());
    // Normals need the inverse transpose of the matrix that moves the positions, or an uneven
    // scale would tilt them off the surface.
    const Mat4 normalToLocal = glm::transpose(glm::inverse(toLocal));
    for (Vec3& p : out.positions) p = TransformPoint(toLocal, p);
    for (Vec3& n : out.normals) n = Normalized(TransformVector(normalToLocal, n));
    out.uvs = geometry.uvs;
    out.indices = geometry.indices;
}

void SkinnedMeshRenderer::AddTo(FrameBuilder& builder) {
    if (!mesh || mesh->VertexCount() == 0) return;
    SkinMatrices(_matrices);
    builder.AddMesh(*this, mesh, Owner().WorldMatrix(), _matrices, LooseWorldBounds());
}

void SkinnedMeshRenderer::CopyTo(Object& copy) const {
    auto& made = copy.Add<SkinnedMeshRenderer>();
    made.mesh = mesh;
    made.bones = bones;
    made.rootBone = rootBone;
    for (const Ref<Object>& bone : bones) {
        // Added before the null check, so that addresses and bones keep the same indexes.
        BoneAddress& address = made._boneAddresses.emplace_back();
        if (!bone) continue;
        int up = 0;
        // Climbs to the nearest object that holds the bone. For a bone at Hips/Spine below this
        // object's parent, up is 1 and path is Hips/Spine; the plus 1 in substr skips the
        // separator.
        for (const Object* above = &Owner(); above; above = above->Parent(), ++up) {
            if (!bone->IsUnder(above)) continue;
            address.up = up;
            const std::string full = bone->Path();
            const std::string base = above->Path();
            address.path = full.size() > base.size() ? full.substr(base.size() + 1) : "";
            break;
        }
    }
    CopyRendererTo(made);
}

void SkinnedMeshRenderer::OnCreate() {
    // The copied tree stands whole by now, so the copies of the bones can be found in it.
    for (std::size_t i = 0; i < _boneAddresses.size() && i < bones.size(); ++i) {
        const BoneAddress& address = _boneAddresses[i];
        Object* above = &Owner();
        for (int up = 0; above && up < address.up; ++up) above = above->Parent();
        // Where no match is found, the original's bone stays in the list.
        if (address.up < 0 || !above) continue;
        Object* found = address.path.empty() ? above : above->Child(address.path);
        if (found) bones[i] = found;
    }
    _boneAddresses.clear();
}

}  // namespace veil
