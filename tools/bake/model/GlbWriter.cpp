/*
 * Writes a model as binary glTF, either to memory or to a file. Converter turns the whole model
 * into a tinygltf model in its constructor, with vertices, pictures and animation data packed into
 * one buffer. On the way it mirrors everything in x, which changes the handedness, so positions,
 * turns, bounds, planes, bind matrices and the winding of triangles have to change together.
 * Materials, meshes and nodes keep their order, so the model's indices are used in the glTF
 * unchanged.
 */
#include "bake/model/GlbWriter.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <tiny_gltf.h>

namespace veil::bake {
namespace {

Vec3 Mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
// The turn that matches a reflection in x: the part about x stays, and those about y and z
// reverse, so 30 degrees about y become -30. The parts are listed x, y, z, w, as glTF stores them,
// and normalized because it wants unit quaternions.
Vec4 MirroredTurn(const Quat& q) { return glm::normalize(Vec4(q.x, -q.y, -q.z, q.w)); }

// The parts of a glm vector lie side by side, so two pointers make the range.
template <int N>
std::vector<double> Doubles(const glm::vec<N, float>& v) {
    return {&v[0], &v[0] + N};
}

// glTF's colour factors are linear. Alpha is no colour and is passed on separately, unconverted.
Vec3 Linear(const Color& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

template <class T, class Function>
auto Map(const std::vector<T>& values, Function function) {
    // The call inside decltype is never run, so an empty list is fine and gives an empty one.
    std::vector<decltype(function(values[0]))> mapped;
    mapped.reserve(values.size());
    for (const T& value : values) mapped.push_back(function(value));
    return mapped;
}

// Returns the index of the new element, which is how glTF's objects refer to each other.
template <class T>
int Push(std::vector<T>& list, T value) {
    list.push_back(std::move(value));
    return static_cast<int>(list.size()) - 1;
}

// Keeps a reference to the model, which must outlive the converter.
class Converter {
public:
    explicit Converter(const Model& model) : _model(model) {
        _gltf.asset.generator = "Veilskin";
        // The buffer and the scene must exist before the steps below, which write to buffer 0 and
        // scene 0.
        _gltf.buffers.emplace_back();
        _gltf.defaultScene = Push(_gltf.scenes, {});
        for (const Material& material : model.materials) AddMaterial(material);
        for (const Mesh& mesh : model.meshes) AddMesh(mesh);
        for (const Node& node : model.nodes) AddNode(node);
        if (!model.joints.empty()) AddSkin();
        for (const Clip& clip : model.clips) AddClip(clip);
        // glTF allows no empty buffer, so a model without any data drops it.
        if (_gltf.bufferViews.empty()) _gltf.buffers.clear();
    }

    const tinygltf::Model& Result() const { return _gltf; }

private:
    template <class T>
    int AddView(const std::vector<T>& values, int target = 0) {
        std::vector<unsigned char>& data = _gltf.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        // Pads to a multiple of 4 so that the next view starts aligned: after 10 bytes the data
        // grows to 12, while this view's length stays 10.
        data.resize((data.size() + 3) / 4 * 4);
        return Push(_gltf.bufferViews, view);
    }

    template <class T>
    int AddAccessor(const std::vector<T>& values, int type, int target = 0,
                    int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(values, target);
        accessor.componentType = component;
        accessor.count = values.size();
        accessor.type = type;
        return Push(_gltf.accessors, accessor);
    }

    int TextureOf(const Picture& picture) {
        // Pictures are told apart by address, so materials that share one also share its encoded
        // image.
        if (const auto known = _textures.find(&picture); known != _textures.end()) {
            return known->second;
        }
        tinygltf::Image image;
        image.mimeType = "image/png";
        image.bufferView = AddView(EncodePng(picture));
        tinygltf::Texture texture;
        texture.source = Push(_gltf.images, image);
        return _textures[&picture] = Push(_gltf.textures, texture);
    }

    void AddMaterial(const Material& material) {
        tinygltf::Material out;
        out.name = material.name;
        out.emissiveFactor = Doubles(Linear(material.emission));
        // Without this mode a viewer would ignore the alpha and draw the surface opaque.
        if (material.color.a < 1) out.alphaMode = "BLEND";
        tinygltf::PbrMetallicRoughness& surface = out.pbrMetallicRoughness;
        surface.baseColorFactor = Doubles(Vec4(Linear(material.color), material.color.a));
        surface.metallicFactor = material.metallic;
        surface.roughnessFactor = material.roughness;
        if (material.texture) surface.baseColorTexture.index = TextureOf(*material.texture);
        _gltf.materials.push_back(out);
    }

    void AddMesh(const Mesh& mesh) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // Without materials the mesh's index would point at nothing, so it is left unset.
        if (!_model.materials.empty()) primitive.material = mesh.material;
        const auto attribute = [&](const char* name, const auto& values, int type,
                                   int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
            // A mesh without this data gets no attribute, instead of an accessor with no elements.
            if (values.empty()) return;
            primitive.attributes[name] =
                AddAccessor(values, type, TINYGLTF_TARGET_ARRAY_BUFFER, component);
        };
        const auto unit = [](const Vec3& n) { return Mirrored(Normalized(n)); };
        // glTF counts v from the top of the picture, so 0.25 becomes 0.75.
        const auto flipped = [](const Vec2& uv) { return Vec2(uv.x, 1 - uv.y); };
        const auto grey = [](float shade) { return Vec3(Clamp01(shade)); };

        attribute("POSITION", Map(mesh.positions, Mirrored), TINYGLTF_TYPE_VEC3);
        const Bounds box = mesh.ComputeBounds();
        // Must directly follow the positions, while their accessor is still the last one.
        // Mirroring swaps the ends in x: a box from 1 to 3 becomes one from -3 to -1. The mesh
        // needs vertices, since otherwise no accessor was added for it.
        _gltf.accessors.back().minValues = Doubles(Vec3(-box.max.x, box.min.y, box.min.z));
        _gltf.accessors.back().maxValues = Doubles(Vec3(-box.min.x, box.max.y, box.max.z));
        attribute("NORMAL", Map(mesh.normals, unit), TINYGLTF_TYPE_VEC3);
        attribute("TEXCOORD_0", Map(mesh.uvs, flipped), TINYGLTF_TYPE_VEC2);
        attribute("COLOR_0", Map(mesh.shade, grey), TINYGLTF_TYPE_VEC3);
        attribute("JOINTS_0", UsedJoints(mesh), TINYGLTF_TYPE_VEC4,
                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        attribute("WEIGHTS_0", mesh.weights, TINYGLTF_TYPE_VEC4);

        std::vector<std::uint32_t> indices = mesh.indices;
        // Mirroring turns each triangle inside out; swapping two corners, (0, 1, 2) to (0, 2, 1),
        // makes it face outward again.
        for (std::size_t i = 0; i < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
        primitive.indices =
            AddAccessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        _gltf.meshes.emplace_back().primitives.push_back(primitive);
    }

    /// glTF wants joint 0 wherever the weight is 0.
    static std::vector<glm::u16vec4> UsedJoints(const Mesh& mesh) {
        std::vector<glm::u16vec4> joints;
        for (std::size_t i = 0; i < mesh.joints.size(); ++i) {
            // The comparison gives 1 or 0 for each slot, so joints (5, 9, 2, 0) with weights (0.7,
            // 0.3, 0, 0) become (5, 9, 0, 0).
            joints.emplace_back(mesh.joints[i] * glm::ivec4(greaterThan(mesh.weights[i], Vec4(0))));
        }
        return joints;
    }

    void AddNode(const Node& node) {
        tinygltf::Node out;
        out.name = node.name;
        out.mesh = node.mesh;
        // Only a mesh with joints refers to the skin. AddSkin makes the single skin, number 0,
        // after all the nodes, so a model with such a mesh must list its joints.
        if (node.mesh >= 0 && !_model.meshes[node.mesh].joints.empty()) out.skin = 0;
        // Values equal to glTF's defaults are left out. The scale below needs no mirroring, as a
        // reflection in x leaves scaling along the axes unchanged.
        if (node.position != Vec3(0)) out.translation = Doubles(Mirrored(node.position));
        if (node.rotation != Quat()) out.rotation = Doubles(MirroredTurn(node.rotation));
        if (node.scale != Vec3(1)) out.scale = Doubles(node.scale);
        // Holds what glTF has no field for, and only where it differs from the default, so most
        // readers can ignore it.
        tinygltf::Value::Object extras;
        if (!node.tag.empty()) extras["tag"] = tinygltf::Value(node.tag);
        if (node.collider) extras["collider"] = tinygltf::Value(true);
        if (!node.active) extras["active"] = tinygltf::Value(false);
        if (node.frontPlane) {
            // Only the normal is mirrored. With x reversed in both the normal and the points,
            // their dot product is unchanged, and so is the plane's distance.
            const Vec4 plane(Mirrored(Vec3(*node.frontPlane)), node.frontPlane->w);
            tinygltf::Value::Array numbers;
            for (int i = 0; i < 4; ++i) numbers.emplace_back(static_cast<double>(plane[i]));
            extras["frontPlane"] = tinygltf::Value(numbers);
        }
        if (node.shadowMesh >= 0) extras["shadowMesh"] = tinygltf::Value(node.shadowMesh);
        if (node.coarseMesh >= 0) extras["coarseMesh"] = tinygltf::Value(node.coarseMesh);
        if (node.middleMesh >= 0) extras["middleMesh"] = tinygltf::Value(node.middleMesh);
        if (node.encloses) {
            const Bounds& box = *node.encloses;
            tinygltf::Value::Array numbers;
            // The least corner, then the greatest, with the ends in x swapped as for the
            // positions' bounds.
            for (const float n :
                 {-box.max.x, box.min.y, box.min.z, -box.min.x, box.max.y, box.max.z}) {
                numbers.emplace_back(static_cast<double>(n));
            }
            extras["encloses"] = tinygltf::Value(numbers);
        }
        if (!extras.empty()) out.extras = tinygltf::Value(extras);
        // The node is added before its parent's list of children is fetched, since adding can move
        // all the nodes. The parent must already be there, so a model has to list parents before
        // children.
        const int index = Push(_gltf.nodes, out);
        (node.parent < 0 ? _gltf.scenes[0].nodes : _gltf.nodes[node.parent].children)
            .push_back(index);
    }

    void AddSkin() {
        const auto inverseBind = [&](int joint) {
            const Mat4 mirror = Compose({}, {}, {-1, 1, 1});
            // The mirror is its own inverse, so applying it on both sides gives the inverse of the
            // mirrored bind matrix.
            Mat4 matrix = mirror * glm::inverse(_model.ModelMatrix(joint)) * mirror;
            // Inverting can leave tiny rounding errors in the bottom row, which glTF wants to be
            // exactly 0, 0, 0, 1.
            for (int column = 0; column < 4; ++column) matrix[column].w = column == 3 ? 1 : 0;
            return matrix;
        };
        tinygltf::Skin skin;
        skin.joints = _model.joints;
        // One matrix for each joint, in the order of the skin's joints, which the vertices' joint
        // numbers count in as well.
        skin.inverseBindMatrices = AddAccessor(Map(_model.joints, inverseBind), TINYGLTF_TYPE_MAT4);
        _gltf.skins.push_back(skin);
    }

    void AddClip(const Clip& clip) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        for (const Track& track : clip.tracks) {
            tinygltf::AnimationSampler sampler;
            sampler.input = AddAccessor(track.times, TINYGLTF_TYPE_SCALAR);
            // glTF requires the range of the times. They rise, so the first and last are enough,
            // but the track needs at least one. This must come before the channels add accessors
            // of their own.
            _gltf.accessors.back().minValues = {track.times.front()};
            _gltf.accessors.back().maxValues = {track.times.back()};
            const auto channel = [&](const char* path, const auto& values, int type) {
                if (values.empty()) return;
                // Both channels share the accessor of the times. The sampler is stored as a copy,
                // so the second call can replace the output without touching the first channel.
                sampler.output = AddAccessor(values, type);
                tinygltf::AnimationChannel out;
                out.sampler = Push(animation.samplers, sampler);
                out.target_node = track.node;
                out.target_path = path;
                animation.channels.push_back(out);
            };
            // Bones that only turn have no positions and get no such channel, so they keep the
            // node's own translation.
            channel("translation", Map(track.positions, Mirrored), TINYGLTF_TYPE_VEC3);
            channel("rotation", Map(track.rotations, MirroredTurn), TINYGLTF_TYPE_VEC4);
        }
        _gltf.animations.push_back(animation);
    }

    const Model& _model;
    tinygltf::Model _gltf;
    // The texture made for each picture, by the picture's address.
    std::map<const Picture*, int> _textures;
};

}  // namespace

std::vector<unsigned char> EncodeGlb(const Model& model) {
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);
    std::ostringstream out;
    const Converter converter(model);
    // The two flags ask for no pretty printing and for the binary form.
    if (!writer.WriteGltfSceneToStream(&converter.Result(), out, false, true)) {
        throw std::runtime_error("a model cannot be encoded");
    }
    const std::string bytes = out.str();
    return {bytes.begin(), bytes.end()};
}

void WriteGlb(const Model& model, const std::filesystem::path& file) {
    // A bare file name has no parent path, and asking for an empty directory would be an error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);  // The pictures are in the buffer already.
    std::ofstream out(file, std::ios::binary);
    const Converter converter(model);
    // Flushing brings out errors that buffering hides, such as a full disk. A file that couldn't
    // be opened ends here too, as the stream stays failed.
    if (!writer.WriteGltfSceneToStream(&converter.Result(), out, false, true) || !out.flush()) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

}  // namespace veil::bake
