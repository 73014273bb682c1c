#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "platform/gl/GlCache.h"
#include "platform/gl/GlProgram.h"
#include "engine/render/RenderDevice.h"

namespace veil {

/// The forward renderer on OpenGL ES 3.0: a shadow pass from the sun and one pass a camera,
/// the world drawn at the render scale with MSAA into a target of its own, then the overlays at
/// the screen's own size. MSAA takes the most samples that the device offers without going over
/// what was asked, so a device that offers only four draws two as one. Needs a current context,
/// which someone else made; belongs to the thread of that context.
class GlRenderDevice : public RenderDevice {
public:
    /// What the last frame cost.
    struct Stats {
        int drawCalls = 0;
        int shadowDrawCalls = 0;
        int views = 0;
    };

    GlRenderDevice();
    ~GlRenderDevice() override;

    void Draw(const Frame& frame) override;
    /// Reads the screen before the swap, or a camera's target at any time.
    Picture ReadPixels(const PixelRect& rect, const Texture* target = nullptr) override;

    const Stats& LastStats() const { return _stats; }

private:
    struct SceneTarget {
        GLuint framebuffer = 0;  ///< Multisampled when there are samples; else the resolve one.
        GLuint color = 0;
        GLuint depth = 0;
        GLuint resolveFramebuffer = 0;
        GLuint resolveTexture = 0;
        glm::ivec2 size{0, 0};
        int samples = 0;
    };
    struct Pass;

    void EnsureSceneTarget(glm::ivec2 size, int samples);
    void FreeSceneTarget();
    void EnsureShadowMap(int resolution);
    void DrawShadow(const Frame& frame, const Frame::Shadow& shadow);
    /// Hands what was drawn so far to the device, unless the part handed before is unfinished.
    void HandOver();
    void DrawView(const Frame& frame, const Frame::View& view, const Rect& pixels);
    void DrawSky(const Frame& frame, const Frame::View& view);
    void DrawSurface(Pass& pass, const Frame::Surface& surface);
    void SetViewUniforms(const Pass& pass, gl::GlProgram& program);
    void DrawTriangles(const DrawList& list, const Mat4& viewProjection, bool linear,
                       const Material* material);
    void Present(const Frame& frame);
    void DrawOverlays(const Frame& frame);
    void SetBlend(Material::Blend blend);
    void SetCulling(bool cull, bool flipped);
    /// Every figure's bones for the frame in one buffer, once, so that its draws in the shadow
    /// pass and in each view bind the same copy and none waits for the device to finish with
    /// the one before.
    void UploadBones(const Frame& frame);

    std::unique_ptr<gl::GlCache> _cache;
    /// A build of the surface shaders, with the view it last had its view's uniforms for.
    struct Variant {
        gl::GlProgram program;
        int view = -1;
    };
    Variant& SurfaceVariant(int key);

    /// Made as first needed, by the key that SurfaceVariant takes.
    std::unordered_map<int, Variant> _surfaces;
    /// By skinned.
    std::array<Variant, 2> _depths;
    int _viewSerial = 0;
    gl::GlProgram _sky;
    gl::GlProgram _triangles;
    bool _presentEncoded = false;
    gl::GlProgram _present;
    GLuint _bones = 0;
    GLintptr _uniformAlignment = 16;  ///< Bytes at which a block of bones may be bound.
    /// Where each figure's bones start in `_bones`, by its first skin matrix in the frame.
    std::unordered_map<std::uint32_t, GLintptr> _boneOffsets;
    std::vector<Vec4> _boneRows;
    GLuint _streamArray = 0;
    GLuint _streamBuffer = 0;
    GLuint _emptyArray = 0;
    GLuint _shadowFramebuffer = 0;
    GLuint _shadowMap = 0;
    int _shadowResolution = 0;
    std::vector<int> _sampleCounts;  ///< What the device offers for the scene's target.
    SceneTarget _scene;
    Stats _stats;
    int _mipLimit = 0;
    bool _trilinear = true;
    glm::ivec2 _screen{0, 0};
    bool _errorTold = false;
    /// The end of the part last handed over, while it may be unfinished.
    GLsync _handed = nullptr;
};

}  // namespace veil
