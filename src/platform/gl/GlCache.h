#pragma once

#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/gl/GlMeshBlocks.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace veil::gl {

/// A mesh on the GPU, in a block shared with others: its submeshes' first indices count from
/// its place's first index.
struct GpuMesh {
    GLuint vertexArray = 0;  ///< The block's; none for a mesh without triangles.
    MeshPlace place;
};

/// A texture on the GPU; one that a camera draws into also has its framebuffer.
struct GpuTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int levels = 1;
    int baseLevel = -1;     ///< The mip limit last applied.
    bool trilinear = true;  ///< Whether its levels blend, as last applied.
};

/// The GPU copies of meshes and textures, made on first use, made again when their version
/// changes and given back once the CPU side is gone. Keyed by ids, never by addresses.
class GlCache {
public:
    GlCache();
    ~GlCache();
    GlCache(const GlCache&) = delete;
    GlCache& operator=(const GlCache&) = delete;

    const GpuMesh& Mesh(const std::shared_ptr<const veil::Mesh>& mesh);
    /// None gives plain white. `mipLimit` large levels are skipped where there are mipmaps, and
    /// without `trilinear` the nearest level is read in place of a blend of two.
    const GpuTexture& Texture(const std::shared_ptr<const veil::Texture>& texture, int mipLimit = 0,
                              bool trilinear = true);
    /// The one made for a texture before, if any.
    const GpuTexture* Find(const veil::Texture& texture) const;
    /// Gives back what belongs to meshes and textures that no longer exist.
    void Sweep();

private:
    template <class Gpu, class Cpu>
    struct Entry {
        std::weak_ptr<const Cpu> owner;
        std::uint32_t version = ~0u;
        Gpu gpu;
    };

    void Upload(const veil::Mesh& mesh, GpuMesh& gpu);
    void Upload(const veil::Texture& texture, GpuTexture& gpu);
    void MakeTarget(const veil::Texture& texture, GpuTexture& gpu);
    void Free(GpuMesh& gpu);
    static void Free(GpuTexture& gpu);

    GlMeshBlocks _blocks;
    std::unordered_map<Id, Entry<GpuMesh, veil::Mesh>> _meshes;
    std::unordered_map<Id, Entry<GpuTexture, veil::Texture>> _textures;
    GpuTexture _white;
};

}  // namespace veil::gl
