/*
 * Keeps the GPU's copies of meshes and textures, made when first asked for and renewed when the
 * asset's version differs from the one uploaded. Entries are found by asset id and hold their
 * owner weakly, so the cache keeps no asset alive; Sweep frees what belonged to assets that are
 * gone. Meshes take places in shared blocks, while each texture has GL objects of its own. A GL
 * context must be current from construction to destruction, and a returned reference must not be
 * used after a Sweep that removes its entry.
 */
#include "platform/gl/GlCache.h"

#include "platform/gl/GlShaders.h"
#include "engine/core/Log.h"

namespace veil::gl {

namespace {

/// An sRGB byte in linear light, on sixteen bits.
std::uint16_t LinearShort(std::uint8_t srgb) {
    // Eight bits would be too few for linear light, as neighbouring dark shades would merge.
    return static_cast<std::uint16_t>(std::lround(SrgbToLinear(srgb / 255.0f) * 65535.0f));
}

int LevelCount(int width, int height) {
    int levels = 1;
    // Halves the longer side down to 1: 300 by 200 goes 300, 150, 75, 37, 18, 9, 4, 2, 1, which is
    // 9 levels.
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace

GlCache::GlCache() {
    // One white texel, given out by Texture when there is no picture to sample.
    glGenTextures(1, &_white.texture);
    glBindTexture(GL_TEXTURE_2D, _white.texture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _white.width = _white.height = 1;
}

GlCache::~GlCache() {
    for (auto& [id, entry] : _meshes) Free(entry.gpu);
    for (auto& [id, entry] : _textures) Free(entry.gpu);
    Free(_white);
}

void GlCache::Free(GpuMesh& gpu) {
    // Upload frees a fresh entry too, so Remove also gets places that were never filled.
    _blocks.Remove(gpu.place);
    gpu = {};
}

// Names of zero are skipped and the record is reset, so freeing twice does no harm.
void GlCache::Free(GpuTexture& gpu) {
    if (gpu.texture) glDeleteTextures(1, &gpu.texture);
    if (gpu.framebuffer) glDeleteFramebuffers(1, &gpu.framebuffer);
    if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
    gpu = {};
}

void GlCache::Sweep() {
    const auto sweep = [this](auto& entries) {
        for (auto item = entries.begin(); item != entries.end();) {
            if (item->second.owner.expired()) {
                // Freed before the erase, which would lose the GL names; erase then gives the next
                // item to go on from.
                Free(item->second.gpu);
                item = entries.erase(item);
            } else {
                ++item;
            }
        }
    };
    sweep(_meshes);
    sweep(_textures);
}

const GpuMesh& GlCache::Mesh(const std::shared_ptr<const veil::Mesh>& mesh) {
    // The lookup makes an entry for an unknown id. Its starting version has to differ from the
    // mesh's, or the first upload would be skipped.
    auto& entry = _meshes[mesh->GetId()];
    if (entry.version != mesh->Version()) {
        entry.owner = mesh;
        entry.version = mesh->Version();
        Upload(*mesh, entry.gpu);
    }
    return entry.gpu;
}

void GlCache::Upload(const veil::Mesh& mesh, GpuMesh& gpu) {
    // Gives the old place back before a new one is added, so a mesh that changes often does not
    // use up the blocks.
    Free(gpu);
    const Geometry& geometry = mesh.GetGeometry();
    const std::size_t count = geometry.positions.size();
    std::vector<Vec3> computedNormals;
    const std::vector<Vec3>* normals = &geometry.normals;
    // Normals that do not match the positions in number are computed anew, on a copy because the
    // mesh is const.
    if (geometry.normals.size() != count) {
        Geometry copy = geometry;
        veil::Mesh::ComputeNormals(copy);
        computedNormals = std::move(copy.normals);
        normals = &computedNormals;
    }
    const auto& skin = mesh.skin;
    // The skin is used for the whole mesh or not at all: a joint and weight entry for every vertex
    // is what makes the indexing by i below valid.
    const bool skinned =
        !skin.Empty() && skin.joints.size() == count && skin.weights.size() == count;
    std::vector<GpuVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        GpuVertex& v = vertices[i];
        const Vec3& p = geometry.positions[i];
        const Vec3& n = (*normals)[i];
        // Short lists are allowed: vertices beyond them get a default coordinate or plain white.
        const Vec2 uv = i < geometry.uvs.size() ? geometry.uvs[i] : Vec2{};
        const Color32 c = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
        // Alpha is no light value and is only widened: 255 * 257 = 65535 and 128 * 257 = 32896, so
        // full stays full.
        v = {{p.x, p.y, p.z},
             {n.x, n.y, n.z},
             {uv.x, uv.y},
             {LinearShort(c.r), LinearShort(c.g), LinearShort(c.b),
              static_cast<std::uint16_t>(c.a * 257)},
             {},
             {}};
        if (skinned) {
            const std::size_t bones = skin.bindPoses.size();
            for (int k = 0; k < 4; ++k) {
                // A joint beyond the bones weighs nothing, so it cannot read past the palette.
                const bool valid = skin.joints[i][k] < bones && skin.joints[i][k] < MaxBonesOnGpu;
                v.joints[k] = valid ? skin.joints[i][k] : 0;
                v.weights[k] = valid ? skin.weights[i][k] : 0.0f;
            }
        }
    }
    // Indices past the end would read outside the mesh; they are drawn as the first vertex.
    std::vector<std::uint32_t> indices = geometry.indices;
    for (std::uint32_t& index : indices) {
        if (index >= count) index = 0;
    }
    gpu.place = _blocks.Add(vertices, indices);
    // The vertex array is the block's and not the mesh's, so Free does not delete it.
    gpu.vertexArray = _blocks.VertexArray(gpu.place.block);
}

// Only looks: nothing is uploaded and the version is not compared, so the result may be older than
// the asset. Null means that Texture has not yet made an entry for it.
const GpuTexture* GlCache::Find(const veil::Texture& texture) const {
    const auto found = _textures.find(texture.GetId());
    return found == _textures.end() ? nullptr : &found->second.gpu;
}

const GpuTexture& GlCache::Texture(const std::shared_ptr<const veil::Texture>& texture,
                                   int mipLimit, bool trilinear) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return _white;
    auto& entry = _textures[texture->GetId()];
    GpuTexture& gpu = entry.gpu;
    if (entry.version != texture->Version()) {
        entry.owner = texture;
        entry.version = texture->Version();
        if (texture->IsRenderTarget()) {
            MakeTarget(*texture, gpu);
        } else {
            Upload(*texture, gpu);
        }
    }
    // A limit of 2 skips the two largest levels; a texture with a single level stays at 0.
    const int base = std::min(mipLimit, gpu.levels - 1);
    // The last values set are remembered, so GL is called only when a caller asks for something
    // else. They belong to the texture and not to the draw, so two users with different limits
    // switch it back and forth.
    if (gpu.baseLevel != base) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        gpu.baseLevel = base;
    }
    // A texture with one level keeps the plain linear filter from its creation.
    if (gpu.levels > 1 && gpu.trilinear != trilinear) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        gpu.trilinear = trilinear;
    }
    return gpu;
}

void GlCache::Upload(const veil::Texture& texture, GpuTexture& gpu) {
    const Picture& picture = texture.Pixels();
    // Storage of the same size is rewritten in place. Otherwise glTexImage2D replaces it under the
    // same name, which is why nothing is freed first, unlike in MakeTarget.
    const bool sameSize = gpu.texture && gpu.width == picture.width && gpu.height == picture.height;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameSize) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, picture.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, picture.width, picture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.pixels.data());
    }
    gpu.width = picture.width;
    gpu.height = picture.height;
    gpu.levels = texture.mipmaps ? LevelCount(picture.width, picture.height) : 1;
    // No level is -1, so Texture sets the base level right after each upload.
    gpu.baseLevel = -1;
    // Has to agree with the minifying filter set below, or Texture would skip a change that is
    // needed.
    gpu.trilinear = true;
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = texture.wrap == veil::Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps sampling within the levels that exist; GL's default maximum would leave a texture
    // without mipmaps incomplete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, gpu.levels - 1);
}

void GlCache::MakeTarget(const veil::Texture& texture, GpuTexture& gpu) {
    // glTexStorage2D fixes the size for good, so a changed target needs new objects.
    Free(gpu);
    GLint bound = 0;
    // Texture may be called while another target is being drawn to, so the binding is put back at
    // the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    gpu.width = texture.Width();
    gpu.height = texture.Height();
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, gpu.width, gpu.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is only tested against and not sampled, so a renderbuffer is enough.
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, gpu.width, gpu.height);
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    // A failure is logged and the entry stays, so the target is not tried again until its version
    // changes.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("a {} by {} render target could not be made", gpu.width, gpu.height);
    }
    // Cleared once, so that a target shown before its camera draws is not garbage.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

}  // namespace veil::gl
