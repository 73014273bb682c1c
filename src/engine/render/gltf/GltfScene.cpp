// Reading binary glTF. The file is right-handed with v downward and linear colours; this engine
// is left-handed with v upward and sRGB colours, so everything passes through a mirror in x.
#include "engine/render/gltf/GltfScene.h"

#include <cstring>

#include <tiny_gltf.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

// Gives up the whole read by throwing. As it does not return, the switches below can end in it
// without a value to give back.
[[noreturn]] void Fail(const std::string& what) { throw DamagedResource(what); }

Vec3 Mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
/// A turn seen in the mirror, from the file's x, y, z, w.
Quat MirroredTurn(float x, float y, float z, float w) { return glm::normalize(Quat(w, x, -y, -z)); }
// The mirror is its own inverse, so mirroring two matrices and multiplying them gives the same as
// mirroring their product. Node matrices and bind poses can therefore be converted one by one and
// still fit together. A move by (2, 3, 4) becomes one by (-2, 3, 4).
Mat4 Mirrored(const Mat4& m) {
    const Mat4 mirror = Compose({}, {}, {-1, 1, 1});
    return mirror * m * mirror;
}

// Alpha is a share and not a light level, so it passes through unconverted. With fewer than three
// numbers the result is white and alpha is ignored.
Color FromLinear(const std::vector<double>& rgb, float alpha = 1) {
    if (rgb.size() < 3) return Colors::White;
    return {LinearToSrgb(static_cast<float>(rgb[0])), LinearToSrgb(static_cast<float>(rgb[1])),
            LinearToSrgb(static_cast<float>(rgb[2])), alpha};
}

/// Reads accessors, checking that they stay inside their buffers.
class Accessors {
public:
    // Keeps a reference, so the model must outlive this reader.
    explicit Accessors(const tinygltf::Model& model) : _model(model) {}

    /// `count` elements of `components` numbers each; integers that are marked normalised come
    /// out in 0..1 (or -1..1), others as they are.
    std::vector<float> Floats(int index, std::initializer_list<int> allowedComponents,
                              int* components = nullptr) const {
        const tinygltf::Accessor& accessor = Get(index);
        const int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        // The number of components comes from the file, while the callers index the result by a
        // fixed step, so a kind they did not ask for must stop here.
        if (std::ranges::find(allowedComponents, n) == allowedComponents.end()) {
            Fail(fmt::format("accessor {} has {} components", index, n));
        }
        if (components) *components = n;
        if (accessor.bufferView < 0) return Zeros(accessor.count * n);
        const unsigned char* data = Data(accessor, n);
        std::vector<float> out(accessor.count * n);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = Stride(accessor);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            for (int c = 0; c < n; ++c) {
                // The source steps by stride and the result is packed. With three floats an
                // element and a stride of 24, component 1 of element 2 is read at byte 2 * 24 + 4
                // = 52 and lands in out[7].
                out[i * n + c] = Component(data + i * stride + c * size, accessor);
            }
        }
        return out;
    }

    std::vector<std::uint32_t> Indices(int index) const {
        const tinygltf::Accessor& accessor = Get(index);
        if (accessor.type != TINYGLTF_TYPE_SCALAR) Fail("indices must be single numbers");
        // Unlike in Floats, missing data is an error here: indices of zero would fold the
        // triangles into a single point.
        if (accessor.bufferView < 0) Fail("indices without data");
        const unsigned char* data = Data(accessor, 1);
        std::vector<std::uint32_t> out(accessor.count);
        const int stride = Stride(accessor);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            out[i] = Whole(data + i * stride, accessor.componentType);
        }
        return out;
    }

    std::size_t Count(int index) const { return Get(index).count; }

private:
    /// An accessor without data reads as zeros, but only so many of them.
    static std::vector<float> Zeros(std::size_t count) {
        // The count is just a number in the file with no bytes behind it, so it is capped before
        // memory is taken for it, at 16,777,216 floats or 64 MiB.
        if (count > (1u << 24)) Fail("an accessor without data is too long");
        return std::vector<float>(count);
    }

    const tinygltf::Accessor& Get(int index) const {
        if (index < 0 || index >= std::ssize(_model.accessors)) {
            Fail(fmt::format("there is no accessor {}", index));
        }
        return _model.accessors[index];
    }

    // Indexes the buffer views unchecked, so it may be called only once the view is known to
    // exist. Data checks that, and Floats and Indices call Data first. A view that names no stride
    // is packed, and its stride is the element's size.
    int Stride(const tinygltf::Accessor& accessor) const {
        return accessor.ByteStride(_model.bufferViews[accessor.bufferView]);
    }

    // Returns the first element's address after checking that the last one ends inside both the
    // view and the buffer, so the callers' loops need no checks of their own. The caller rules out
    // a negative bufferView first.
    const unsigned char* Data(const tinygltf::Accessor& accessor, int components) const {
        if (accessor.bufferView >= std::ssize(_model.bufferViews)) Fail("a buffer view is missing");
        const tinygltf::BufferView& view = _model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= std::ssize(_model.buffers)) {
            Fail("a buffer is missing");
        }
        const std::vector<unsigned char>& buffer = _model.buffers[view.buffer].data;
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = Stride(accessor);
        if (size <= 0 || stride <= 0) Fail("an accessor has an unknown kind of number");
        const std::size_t element = static_cast<std::size_t>(size) * components;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes and not a full stride. Three elements of 12 bytes
        // at a stride of 16 end at start + 2 * 16 + 12 = start + 44. A count of 0 is kept apart
        // because count - 1 would wrap round.
        const std::size_t end =
            accessor.count == 0 ? start : start + (accessor.count - 1) * stride + element;
        // The view's length is itself a claim of the file, so the end is held against the buffer's
        // real size too.
        if (end > view.byteOffset + view.byteLength || end > buffer.size()) {
            Fail("an accessor reaches past its buffer");
        }
        return buffer.data() + start;
    }

    static std::uint32_t Whole(const unsigned char* at, int type) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *at;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<std::uint16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<std::uint32_t>(at);
            default: Fail("indices must be unsigned whole numbers");
        }
    }

    static float Component(const unsigned char* at, const tinygltf::Accessor& accessor) {
        const bool unit = accessor.normalized;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return unit ? *at / 255.0f : *at;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                const float v = Read<std::uint16_t>(at);
                return unit ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return static_cast<float>(Read<std::uint32_t>(at));
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = Read<std::int8_t>(at);
                // Signed bytes reach one step further down than up: -128 / 127 is about -1.008,
                // which is raised to -1. Shorts below do the same with -32768.
                return unit ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                const float v = Read<std::int16_t>(at);
                return unit ? std::max(v / 32767.0f, -1.0f) : v;
            }
            default: Fail("an accessor has an unknown kind of number");
        }
    }

    template <class T>
    static T Read(const unsigned char* at) {
        // Copied byte by byte because the address need not be aligned for T, and reading it
        // through a cast pointer would be undefined behaviour.
        T value;
        std::memcpy(&value, at, sizeof(T));
        return value;
    }

    const tinygltf::Model& _model;
};

// The image callback that Read gives to tinygltf. The decoded picture goes into the vector behind
// the last argument, at the image's own index, and the tinygltf image receives just the size. On
// failure it sets the error text that Read reports.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int,
                 int, const unsigned char* bytes, int size, void* pictures) {
    auto& out = *static_cast<std::vector<std::shared_ptr<Picture>>*>(pictures);
    std::optional<Picture> picture =
        DecodePicture({bytes, static_cast<std::size_t>(std::max(size, 0))});
    if (!picture) {
        *error = fmt::format("image {} cannot be decoded", index);
        return false;
    }
    image->width = picture->width;
    image->height = picture->height;
    // Grows to fit the index at hand, so an index that was passed over holds a null picture.
    if (std::ssize(out) <= index) out.resize(index + 1);
    out[index] = std::make_shared<Picture>(std::move(*picture));
    return true;
}

// Turns a loaded model into a GltfScene, one kind of thing at a time. Textures, materials, meshes,
// nodes, skins and clips each get one entry for each in the file, even where something they name
// is missing, so the file's indexes hold in _scene too. Links that merely add something fall back
// to -1 or null when they are out of range, while damage that would break the geometry, the node
// tree or the skinning ends in Fail.
class Converter {
public:
    Converter(const tinygltf::Model& model, std::vector<std::shared_ptr<Picture>> pictures)
        : _model(model), _read(model), _pictures(std::move(pictures)) {}

    // The order matters. Materials check their texture against the textures already added, meshes
    // their materials, and nodes their meshes. Skins check their joints against the nodes, the
    // skin check needs meshes, nodes and skins, and clips need the nodes' paths. The scene is
    // moved out at the end, so a converter serves for one call.
    GltfScene Convert() {
        for (const tinygltf::Texture& texture : _model.textures) AddTexture(texture);
        for (const tinygltf::Material& material : _model.materials) AddMaterial(material);
        for (const tinygltf::Mesh& mesh : _model.meshes) AddMesh(mesh);
        AddNodes();
        for (const tinygltf::Skin& skin : _model.skins) AddSkin(skin);
        CheckSkinnedMeshes();
        for (std::size_t i = 0; i < _model.animations.size(); ++i) AddClip(i);
        return std::move(_scene);
    }

private:
    void AddTexture(const tinygltf::Texture& texture) {
        GltfScene::Texture& out = _scene.textures.emplace_back();
        // A source out of range leaves the picture null but keeps the entry, so later textures do
        // not shift.
        if (texture.source >= 0 && texture.source < std::ssize(_pictures)) {
            out.picture = _pictures[texture.source];
        }
        if (texture.sampler >= 0 && texture.sampler < std::ssize(_model.samplers)) {
            // The horizontal wrap decides for both directions, and whatever is not a clamp counts
            // as repeat, mirrored repeat included.
            out.repeat =
                _model.samplers[texture.sampler].wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        }
    }

    void AddMaterial(const tinygltf::Material& material) {
        GltfScene::Material& out = _scene.materials.emplace_back();
        const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
        out.name = material.name;
        const std::vector<double>& base = surface.baseColorFactor;
        out.baseColor = FromLinear(base, base.size() > 3 ? static_cast<float>(base[3]) : 1.0f);
        const int texture = surface.baseColorTexture.index;
        // Checked against the textures already converted, so a material holds either a valid index
        // or -1.
        out.texture = texture >= 0 && texture < std::ssize(_scene.textures) ? texture : -1;
        out.metallic = Clamp01(static_cast<float>(surface.metallicFactor));
        out.roughness = Clamp01(static_cast<float>(surface.roughnessFactor));
        out.emission = FromLinear(material.emissiveFactor);
        // FromLinear falls back to white, which here would make the surface glow, so a missing
        // factor is set to black.
        if (material.emissiveFactor.size() < 3) out.emission = Colors::Black;
        if (material.alphaMode == "BLEND") out.alpha = GltfScene::Material::Alpha::Blend;
        if (material.alphaMode == "MASK") out.alpha = GltfScene::Material::Alpha::Mask;
        out.alphaCutoff = static_cast<float>(material.alphaCutoff);
        out.doubleSided = material.doubleSided;
    }

    // Gives the accessor's index, or -1 when the primitive lacks the attribute.
    int Attribute(const tinygltf::Primitive& primitive, const char* name) const {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    }

    // Joins the triangle primitives into one geometry, with a part for each that tells its range
    // of indices and its material. The vertex arrays that are filled must stay as long as the
    // positions, as one index serves them all.
    void AddMesh(const tinygltf::Mesh& mesh) {
        GltfScene::Mesh& out = _scene.meshes.emplace_back();
        out.name = mesh.name;
        Geometry& g = out.geometry;
        // Found out over the whole mesh before any vertex is read. If one primitive has texture
        // coordinates, colours or joints, the others are padded to match, or their vertices would
        // take the values of the next primitive.
        bool allNormals = true, anyUvs = false, anyColors = false, anySkin = false;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            anyUvs |= Attribute(primitive, "TEXCOORD_0") >= 0;
            anyColors |= Attribute(primitive, "COLOR_0") >= 0;
            anySkin |= Attribute(primitive, "JOINTS_0") >= 0;
        }
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            const int position = Attribute(primitive, "POSITION");
            const bool triangles = primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode < 0;
            // A skipped primitive makes no part, so a part's number can differ from its
            // primitive's. A mode below 0 means unset and is read as triangles, glTF's default.
            if (position < 0 || !triangles) continue;
            // Where this primitive's vertices begin in the joined arrays; its indices are shifted
            // by this much below.
            const std::size_t first = g.positions.size();
            const std::size_t count = _read.Count(position);

            const std::vector<float> p = _read.Floats(position, {3});
            for (std::size_t i = 0; i < count; ++i) {
                g.positions.push_back(Mirrored(Vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
            }
            if (const int normal = Attribute(primitive, "NORMAL"); normal >= 0 && allNormals) {
                const std::vector<float> n = Matching(normal, {3}, count);
                for (std::size_t i = 0; i < count; ++i) {
                    g.normals.push_back(
                        Normalized(Mirrored(Vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]))));
                }
            } else {
                // Stays false for the rest of the mesh, so later primitives do not read their
                // normals either, and the ones gathered so far are dropped at the end.
                allNormals = false;
            }
            if (anyUvs) {
                const int uv = Attribute(primitive, "TEXCOORD_0");
                // A primitive without texture coordinates gets zeros, which the flip below turns
                // into (0, 1). A v of 0.25 in the file becomes 0.75.
                const std::vector<float> t =
                    uv >= 0 ? Matching(uv, {2}, count) : std::vector<float>(count * 2);
                for (std::size_t i = 0; i < count; ++i)
                    g.uvs.emplace_back(t[i * 2], 1 - t[i * 2 + 1]);
            }
            if (anyColors) AddColors(primitive, count, out.colors);
            if (anySkin) AddSkinWeights(primitive, count, out);

            GltfScene::Mesh::Part& part = out.parts.emplace_back();
            part.firstIndex = static_cast<std::uint32_t>(g.indices.size());
            part.material =
                primitive.material >= 0 && primitive.material < std::ssize(_scene.materials)
                    ? primitive.material
                    : -1;
            std::vector<std::uint32_t> indices;
            if (primitive.indices >= 0) {
                indices = _read.Indices(primitive.indices);
            } else {
                // Without indices the vertices form triangles in the order they stand.
                for (std::uint32_t i = 0; i < count; ++i) indices.push_back(i);
            }
            if (indices.size() % 3 != 0)
                Fail(fmt::format("mesh '{}' has a broken triangle", mesh.name));
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                // The mirror turns the triangles over, so their corners go the other way round.
                for (const std::size_t k : {i, i + 2, i + 1}) {
                    // Checked against this primitive's own count before the shift, as a larger
                    // index could otherwise land in another primitive's vertices. With first at
                    // 100, the triangle 0, 1, 2 is stored as 100, 102, 101.
                    if (indices[k] >= count)
                        Fail(fmt::format("mesh '{}' has an index out of range", mesh.name));
                    g.indices.push_back(static_cast<std::uint32_t>(first + indices[k]));
                }
            }
            part.indexCount = static_cast<std::uint32_t>(g.indices.size()) - part.firstIndex;
        }
        // Normals for only some parts are no use; whoever draws it works them all out.
        if (!allNormals) g.normals.clear();
    }

    // Insists on one element a vertex, so the callers can index the result up to count without
    // further checks.
    std::vector<float> Matching(int accessor, std::initializer_list<int> components,
                                std::size_t count, int* n = nullptr) const {
        if (_read.Count(accessor) != count) Fail("a mesh's attributes differ in length");
        return _read.Floats(accessor, components, n);
    }

    void AddColors(const tinygltf::Primitive& primitive, std::size_t count,
                   std::vector<Color32>& colors) const {
        const int accessor = Attribute(primitive, "COLOR_0");
        if (accessor < 0) {
            // Opaque white fills in for a primitive without colours, to keep the array in step
            // with the positions.
            colors.insert(colors.end(), count, Color32{255, 255, 255, 255});
            return;
        }
        int n = 3;
        const std::vector<float> c = Matching(accessor, {3, 4}, count, &n);
        for (std::size_t i = 0; i < count; ++i) {
            // The step is 3 or 4 numbers, as Matching reported in n; with 3 the alpha is 1.
            const float* v = &c[i * n];
            colors.push_back(Color{v[0], v[1], v[2], n == 4 ? v[3] : 1.0f}.ToBytes());
        }
    }

    void AddSkinWeights(const tinygltf::Primitive& primitive, std::size_t count,
                        GltfScene::Mesh& out) const {
        const int joints = Attribute(primitive, "JOINTS_0");
        const int weights = Attribute(primitive, "WEIGHTS_0");
        const std::vector<float> j =
            joints >= 0 ? Matching(joints, {4}, count) : std::vector<float>(count * 4);
        // Weights without joints would have nothing to refer to, so they are read as zeros.
        const std::vector<float> w = weights >= 0 && joints >= 0 ? Matching(weights, {4}, count)
                                                                 : std::vector<float>(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            Vec4 weight(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
            // Negative weights are raised to 0 and the rest scaled to add up to 1: 2, 1, 1, 0
            // becomes 0.5, 0.25, 0.25, 0. Where the sum is 0 the weights stay 0, which avoids a
            // division by zero.
            weight = glm::max(weight, Vec4(0));
            const float sum = weight.x + weight.y + weight.z + weight.w;
            out.weights.push_back(sum > 0 ? weight / sum : Vec4(0));
            out.joints.emplace_back(j[i * 4], j[i * 4 + 1], j[i * 4 + 2], j[i * 4 + 3]);
        }
    }

    // Converts the nodes and links them into a tree, then proves that the tree is sound, works out
    // the paths and picks the roots. The steps build on each other: the loop check needs the
    // parents, and PathOf would recurse without end in a loop.
    void AddNodes() {
        const std::size_t count = _model.nodes.size();
        // Sized at once, because a node writes itself as parent into children that may come later
        // in the list, and out must stay valid meanwhile.
        _scene.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& node = _model.nodes[i];
            GltfScene::Node& out = _scene.nodes[i];
            out.name = node.name.empty() ? fmt::format("Node{}", i) : node.name;
            Place(node, out);
            // Set before the extras are read, since StandIn looks at out.mesh.
            out.mesh = node.mesh >= 0 && node.mesh < std::ssize(_scene.meshes) ? node.mesh : -1;
            out.skin = node.skin >= 0 && node.skin < std::ssize(_model.skins) ? node.skin : -1;
            if (node.extras.IsObject()) {
                const tinygltf::Value& tag = node.extras.Get("tag");
                if (tag.IsString()) out.tag = tag.Get<std::string>();
                const tinygltf::Value& collider = node.extras.Get("collider");
                out.collider = collider.IsBool() && collider.Get<bool>();
                const tinygltf::Value& active = node.extras.Get("active");
                // A node is active unless the file says false, while the collider above must be
                // asked for with true.
                out.active = !active.IsBool() || active.Get<bool>();
                out.frontPlane = FrontPlane(node.extras.Get("frontPlane"));
                out.shadowMesh = StandIn(out, node.extras.Get("shadowMesh"));
                out.coarseMesh = StandIn(out, node.extras.Get("coarseMesh"));
                out.middleMesh = StandIn(out, node.extras.Get("middleMesh"));
                out.encloses = Box(node.extras.Get("encloses"));
            }
            for (const int child : node.children) {
                // A child that already has a parent is refused, so a node has one parent at most.
                // This also catches a child listed twice; a node that names itself is caught by
                // the last test.
                if (child < 0 || child >= std::ssize(_model.nodes) ||
                    _scene.nodes[child].parent >= 0 || child == static_cast<int>(i)) {
                    Fail(fmt::format("node {} has a child that is not its own", i));
                }
                _scene.nodes[child].parent = static_cast<int>(i);
                out.children.push_back(child);
            }
        }
        // A child must not lead back to its own ancestors.
        for (std::size_t i = 0; i < count; ++i) {
            // With one parent a node, a way up without a loop takes fewer steps than there are
            // nodes. If nodes 0 and 1 are each other's parent, the walk goes on past 2 steps and
            // fails at the third.
            std::size_t steps = 0;
            for (int up = _scene.nodes[i].parent; up >= 0; up = _scene.nodes[up].parent) {
                if (++steps > count) Fail("the nodes form a loop");
            }
        }
        // Fills in each path now, as AddClip reads them straight from the nodes.
        for (std::size_t i = 0; i < count; ++i) PathOf(static_cast<int>(i));

        // Takes the scene that the file marks as default, or else the first. A file with no such
        // scene falls to the branch below, where the nodes without a parent become the roots.
        const int scene = _model.defaultScene >= 0 ? _model.defaultScene : 0;
        if (scene < std::ssize(_model.scenes)) {
            for (const int root : _model.scenes[scene].nodes) {
                if (root < 0 || root >= std::ssize(_scene.nodes) ||
                    _scene.nodes[root].parent >= 0) {
                    Fail("the scene lists a node that is not a root");
                }
                _scene.roots.push_back(root);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (_scene.nodes[i].parent < 0) _scene.roots.push_back(static_cast<int>(i));
            }
        }
    }

    // Builds the path from the root down, such as Body/Arm/Hand, and keeps it in the node, so
    // shared ancestors are worked out once. An empty path means not yet built, which holds because
    // AddNodes gives unnamed nodes a name.
    const std::string& PathOf(int node) {
        GltfScene::Node& out = _scene.nodes[node];
        if (out.path.empty()) {
            out.path = out.parent < 0 ? out.name : PathOf(out.parent) + "/" + out.name;
        }
        return out.path;
    }

    /// A mesh that stands in for the node's own, by its index; -1 for anything else.
    int StandIn(const GltfScene::Node& node, const tinygltf::Value& value) const {
        // Without a mesh of its own the node has nothing to stand in for.
        if (node.mesh < 0 || !value.IsInt()) return -1;
        const int mesh = value.Get<int>();
        return mesh >= 0 && mesh < std::ssize(_scene.meshes) ? mesh : -1;
    }

    /// Six numbers, the lower corner first; what was the right becomes the left.
    static std::optional<Bounds> Box(const tinygltf::Value& value) {
        if (!value.IsArray() || value.ArrayLen() != 6) return std::nullopt;
        float n[6];
        for (int i = 0; i < 6; ++i) {
            if (!value.Get(i).IsNumber()) return std::nullopt;
            n[i] = static_cast<float>(value.Get(i).GetNumberAsDouble());
        }
        // Mirroring swaps the ends in x: the corners (1, 0, 0) and (3, 2, 2) become (-3, 0, 0) and
        // (-1, 2, 2). If the old ends kept their places, min would lie above max.
        const Bounds box{{-n[3], n[1], n[2]}, {-n[0], n[4], n[5]}};
        // Corners given in the wrong order yield no box.
        if (glm::any(glm::greaterThan(box.min, box.max))) return std::nullopt;
        return box;
    }

    /// Four numbers, or none for anything else.
    static std::optional<Vec4> FrontPlane(const tinygltf::Value& value) {
        if (!value.IsArray() || value.ArrayLen() != 4) return std::nullopt;
        Vec4 plane;
        for (int i = 0; i < 4; ++i) {
            if (!value.Get(i).IsNumber()) return std::nullopt;
            plane[i] = static_cast<float>(value.Get(i).GetNumberAsDouble());
        }
        // The distance w stays, because mirroring both the normal and a point leaves their dot
        // product as it was.
        return Vec4(Mirrored(Vec3(plane)), plane.w);
    }

    // Takes position, turn and scale from the node's matrix if it has one, or else from its
    // separate fields. A field that is absent leaves the default in out.
    static void Place(const tinygltf::Node& node, GltfScene::Node& out) {
        if (node.matrix.size() == 16) {
            Mat4 m;
            // The file lists the matrix column by column, as glm stores it: k = 13 goes to
            // m[3][1], the y of the move.
            for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = static_cast<float>(node.matrix[k]);
            m = Mirrored(m);
            out.position = Vec3(m[3]);
            // The length of each column is the scale along that axis. Dividing it out leaves the
            // pure turn, and the tiny floor keeps a scale of 0 from dividing by zero.
            out.scale = {Length(Vec3(m[0])), Length(Vec3(m[1])), Length(Vec3(m[2]))};
            const glm::mat3 turn(Vec3(m[0]) / std::max(out.scale.x, 1e-12f),
                                 Vec3(m[1]) / std::max(out.scale.y, 1e-12f),
                                 Vec3(m[2]) / std::max(out.scale.z, 1e-12f));
            out.rotation = glm::normalize(glm::quat_cast(turn));
            return;
        }
        const auto& t = node.translation;
        const auto& r = node.rotation;
        const auto& s = node.scale;
        if (t.size() == 3) out.position = Mirrored(Vec3(t[0], t[1], t[2]));
        if (r.size() == 4) {
            out.rotation = MirroredTurn(static_cast<float>(r[0]), static_cast<float>(r[1]),
                                        static_cast<float>(r[2]), static_cast<float>(r[3]));
        }
        // The scale needs no mirroring: flipping x before and after a stretch along the axes gives
        // the same stretch.
        if (s.size() == 3) out.scale = Vec3(s[0], s[1], s[2]);
    }

    void AddSkin(const tinygltf::Skin& skin) {
        GltfScene::Skin& out = _scene.skins.emplace_back();
        for (const int joint : skin.joints) {
            if (joint < 0 || joint >= std::ssize(_scene.nodes)) Fail("a skin's joint is missing");
            // Kept in the file's order, as the vertices name their joints by position in this list
            // and the bind poses follow it too.
            out.joints.push_back(joint);
        }
        // A skin without matrices keeps these identities as its bind poses.
        out.bindPoses.assign(out.joints.size(), Mat4(1));
        if (skin.inverseBindMatrices < 0) return;
        if (_read.Count(skin.inverseBindMatrices) != out.joints.size()) {
            Fail("a skin's bind poses do not match its joints");
        }
        const std::vector<float> m = _read.Floats(skin.inverseBindMatrices, {16});
        for (std::size_t j = 0; j < out.joints.size(); ++j) {
            Mat4 matrix;
            for (int k = 0; k < 16; ++k) matrix[k / 4][k % 4] = m[j * 16 + k];
            out.bindPoses[j] = Mirrored(matrix);
        }
    }

    void CheckSkinnedMeshes() const {
        for (const GltfScene::Node& node : _scene.nodes) {
            if (node.mesh < 0 || node.skin < 0) continue;
            const std::size_t joints = _scene.skins[node.skin].joints.size();
            for (const int mesh : {node.mesh, node.shadowMesh, node.coarseMesh, node.middleMesh}) {
                if (mesh < 0) continue;
                for (const glm::u16vec4& j : _scene.meshes[mesh].joints) {
                    if (glm::any(glm::greaterThanEqual(glm::uvec4(j), glm::uvec4(joints)))) {
                        Fail(fmt::format("mesh '{}' names a joint its skin lacks", node.name));
                    }
                }
            }
        }
    }

    // Gathers an animation's channels, which each move one property of one node, into one track a
    // node. A channel without a valid node is ignored, but one without a sampler is an error.
    void AddClip(std::size_t index) {
        const tinygltf::Animation& animation = _model.animations[index];
        auto clip = std::make_shared<AnimationClip>();
        clip->name = animation.name.empty() ? fmt::format("Clip{}", index) : animation.name;
        // The index of each node's track in the clip, or -1 until its first channel makes one.
        std::vector<int> trackOf(_scene.nodes.size(), -1);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const int node = channel.target_node;
            if (node < 0 || node >= std::ssize(_scene.nodes)) continue;
            if (channel.sampler < 0 || channel.sampler >= std::ssize(animation.samplers)) {
                Fail(fmt::format("clip '{}' has a channel with no sampler", clip->name));
            }
            if (trackOf[node] < 0) {
                trackOf[node] = static_cast<int>(clip->tracks.size());
                clip->tracks.emplace_back().path = _scene.nodes[node].path;
            }
            BoneTrack& track = clip->tracks[trackOf[node]];
            const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
            // Other targets, such as morph weights, match none of these branches and are left out.
            if (channel.target_path == "translation") {
                track.positions = KeysOf<Vec3>(
                    sampler, 3, [](const float* v) { return Mirrored(Vec3(v[0], v[1], v[2])); });
            } else if (channel.target_path == "rotation") {
                track.rotations = KeysOf<Quat>(sampler, 4, [](const float* v) {
                    return MirroredTurn(v[0], v[1], v[2], v[3]);
                });
            } else if (channel.target_path == "scale") {
                track.scales =
                    KeysOf<Vec3>(sampler, 3, [](const float* v) { return Vec3(v[0], v[1], v[2]); });
            }
        }
        // Called once the tracks have their keys, before the clip is handed over.
        clip->Refresh();
        _scene.clips.push_back(std::move(clip));
    }

    template <class T, class Make>
    Keys<T> KeysOf(const tinygltf::AnimationSampler& sampler, int components, Make make) const {
        // Reads the sampler's times and values, and make turns the numbers of one value into a T,
        // mirrored where the caller needs it. Any interpolation other than the two named below is
        // treated as linear.
        const std::vector<float> times = _read.Floats(sampler.input, {1});
        const std::vector<float> values = _read.Floats(sampler.output, {components});
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        const bool step = sampler.interpolation == "STEP";
        // A cubic key comes with its two tangents, of which only the value is kept.
        const std::size_t perKey = cubic ? 3 : 1;
        // Guards the indexing below. Five cubic turns need 5 * 3 * 4 = 60 numbers.
        if (values.size() != times.size() * perKey * components) {
            Fail("a clip's keys and times differ in number");
        }
        Keys<T> keys;
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Equal neighbours are let through.
            if (i > 0 && times[i] < times[i - 1]) Fail("a clip's times go backwards");
            // In a cubic key the value sits between its two tangents, hence the 1. For key 2 of a
            // turn it starts at (2 * 3 + 1) * 4 = 28.
            const T value = make(&values[(i * perKey + (cubic ? 1 : 0)) * components]);
            // A step holds the last value until the very time of the next key.
            if (step && i > 0) {
                // Repeats the last value at the new time, so blending between keys has nothing to
                // change until then. Values A at 0 and B at 1 become A at 0, A at 1 and B at 1.
                keys.times.push_back(times[i]);
                keys.values.push_back(keys.values.back());
            }
            keys.times.push_back(times[i]);
            keys.values.push_back(value);
        }
        return keys;
    }

    const tinygltf::Model& _model;
    Accessors _read;
    std::vector<std::shared_ptr<Picture>> _pictures;
    GltfScene _scene;
};

}  // namespace

// Loads the bytes with tinygltf, whose image callback fills pictures on the way, and converts the
// result. Failures in loading and in the checks above surface as DamagedResource. Warnings are not
// passed on.
GltfScene GltfScene::Read(std::span<const unsigned char> glb) {
    tinygltf::TinyGLTF reader;
    std::vector<std::shared_ptr<Picture>> pictures;
    // Must come before the load, which calls it for the images. The vector's address is handed
    // over, so pictures has to stay in place until the load is done.
    reader.SetImageLoader(DecodeImage, &pictures);
    tinygltf::Model model;
    std::string error, warning;
    if (!reader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(),
                                     static_cast<unsigned int>(glb.size()))) {
        Fail(error.empty() ? "it is not binary glTF" : error);
    }
    // The converter refers to model without owning it, which works because it is gone before model
    // goes out of scope.
    return Converter(model, std::move(pictures)).Convert();
}

}  // namespace veil
