/*
 * Draws a Frame through OpenGL ES, with Draw as the way in. It drops stale GPU copies, packs the
 * frame's bones into one buffer, then takes the views in order: shadow map, opaque surfaces, sky,
 * blended surfaces and loose triangles. Views without a target share one scene texture, which
 * Present puts on the screen before DrawOverlays adds the interface. Surface programs are built by
 * key and kept. Pass and _viewSerial record what GL already holds so that repeats are skipped, so
 * code that changes the program or vertex array in between must reset them. The context must be
 * current from construction to destruction.
 */
#include "platform/gl/GlRenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlShaders.h"
#include "engine/core/Log.h"

namespace veil {

using gl::GlProgram;

namespace {

// Prepare ties the bones block of a program to this binding point, and DrawSurface moves the bound
// range from one set of bones to the next.
constexpr GLuint BonesBinding = 0;
// Three rows a bone, since the fourth row of an affine matrix is 0 0 0 1 and need not be sent.
constexpr int BoneVectors = gl::MaxBones * 3;

// Channels are clamped before they are decoded, so a brightness above 1 has to come in through
// `scale`, which is applied in linear light.
Vec3 Linear(const Color& color, float scale = 1) {
    return Vec3(SrgbToLinear(Clamp01(color.r)), SrgbToLinear(Clamp01(color.g)),
                SrgbToLinear(Clamp01(color.b))) *
           scale;
}

/// Channels above 1 are taken as a colour times a brightness.
Vec3 LinearGlow(const Color& color) {
    // A glow of (2, 1, 0) has peak 2: (1, 0.5, 0) is decoded to about (1, 0.21, 0) and then
    // doubled to (2, 0.43, 0). Clamping it directly would give (1, 1, 0) and change its hue.
    const float peak = std::max({color.r, color.g, color.b});
    return peak > 1 ? Linear(color * (1 / peak), peak) : Linear(color);
}

// A layer outside 0 to 31 is in no mask; the check comes first because shifting by 32 or more is
// undefined.
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

/// The opaque surfaces of a view are handed to the device in up to this many parts, each of at
/// least about so many triangles.
constexpr std::size_t OpaqueParts = 2;
constexpr std::size_t TrianglesInAPart = 4096;

std::size_t TriangleCount(const Frame::Surface& surface) {
    return surface.mesh->submeshes[surface.submesh].indexCount / 3;
}

// Measures from the centre to the closest point of the box, which is the centre itself when it
// lies inside. For centre (3, 0, 0), radius 2 and a box from -1 to 1, that point is (1, 0, 0): 4
// <= 4, so touching counts.
bool SphereTouchesBox(const Vec3& center, float radius, const Bounds& box) {
    const Vec3 nearest = glm::clamp(center, box.min, box.max);
    return LengthSquared(nearest - center) <= radius * radius;
}

// What a surface program is built for, as bits of its key.
constexpr int Skinned = 1;
// Each flag must stay a power of two, so that sums are unique: SoftShadows | Skinned is 17, and
// its program is named "surface 0x11".
constexpr int Cutout = 2;
constexpr int Unlit = 4;
constexpr int HardShadows = 8;
constexpr int SoftShadows = 16;
constexpr int PointLights = 32;
constexpr int VertexLight = 64;
constexpr int Specular = 128;

// Turns a key into the text put before both shaders. Key 17 gives SKINNED and SHADOWS 2; should
// both shadow bits be set, soft wins. The shared light code is appended last, so that the defines
// already hold when it is read.
std::string SurfaceDefines(int key) {
    std::string defines = fmt::format("#define MAX_POINTS {}\n#define BONE_VECTORS {}\n",
                                      gl::MaxPointLights, BoneVectors);
    if (key & Skinned) defines += "#define SKINNED\n";
    if (key & Cutout) defines += "#define CUTOUT\n";
    if (key & Unlit) defines += "#define UNLIT\n";
    if (key & PointLights) defines += "#define POINTS\n";
    if (key & VertexLight) defines += "#define VERTEX_LIGHT\n";
    if (key & Specular) defines += "#define SPECULAR\n";
    defines += fmt::format("#define SHADOWS {}\n", key & SoftShadows   ? 2
                                                   : key & HardShadows ? 1
                                                                       : 0);
    return defines + gl::SurfaceLight;
}

/// At and above this roughness a non-metal's highlight is so broad that it is worked out a
/// vertex without a visible change: the rooms' plain surfaces (0.8) are, their glossy trims
/// (0.5 and below) keep theirs a pixel.
constexpr float RoughEnoughForVertexLight = 0.6f;

/// How a lit surface's light is worked out: a vertex where that looks the same, or on a slow
/// device (diffuse light alone); else a pixel. A two-sided surface's back is lit a pixel, and
/// point lights are.
int LightKey(const Material& material, bool skinned, bool points, bool specular) {
    // With specular on, a plain rigid surface of smoothness 0.2 has roughness 0.8 and gets
    // VertexLight | Specular, while smoothness 0.5 stays below 0.6 and gets 0, light worked out a
    // pixel. With specular off, roughness, metal and skinning no longer matter.
    if (points || material.doubleSided) return 0;
    if (!specular) return VertexLight;
    const bool rough = 1 - Clamp01(material.smoothness) >= RoughEnoughForVertexLight;
    return !skinned && rough && material.metallic <= 0 ? VertexLight | Specular : 0;
}

/// Gives a surface program its texture units and its block of bones.
void Prepare(GlProgram& program) {
    // A program that does not use the bones has no such block, and binding an invalid index would
    // be a GL error. The program is left current, so callers must not count on the one they had
    // before.
    const GLuint block = glGetUniformBlockIndex(program.Id(), "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.Id(), block, BonesBinding);
    glUseProgram(program.Id());
    glUniform1i(program["uBaseMap"], 0);
    glUniform1i(program["uShadowMap"], 1);
}

// From the extension that lets a texture be read without decoding it from sRGB.
constexpr GLenum TextureSrgbDecode = 0x8A48;
constexpr GLenum SkipDecode = 0x8A4A;

// Compares whole names, so a longer extension name that starts the same does not match. The
// constructor calls this while its members are being set up, so the context must already be
// current by then.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* each = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (each && std::string_view(each) == name) return true;
    }
    return false;
}

}  // namespace

/// What stays the same over one view's surfaces, and what was last set, to skip repeats.
struct GlRenderDevice::Pass {
    // A reference, so a pass must not outlive the frame it draws.
    const Frame& frame;
    Mat4 viewProjection;
    Vec3 eye;
    bool shadowPass = false;
    const Frame::Shadow* shadow = nullptr;
    const Frame::Light* sun = nullptr;
    // These last three mirror what GL has bound. Null or 0 means unknown, and makes the next
    // DrawSurface set it again.
    GlProgram* program = nullptr;
    const Material* material = nullptr;
    GLuint vertexArray = 0;
};

GlRenderDevice::GlRenderDevice()
    : _cache(std::make_unique<gl::GlCache>()),
      _depths{Variant{GlProgram("depth", gl::SurfaceVertex, gl::DepthFragment, SurfaceDefines(0))},
              Variant{GlProgram("skinned depth", gl::SurfaceVertex, gl::DepthFragment,
                                SurfaceDefines(Skinned))}},
      _sky("sky", gl::SkyVertex, gl::SkyFragment),
      _triangles("triangles", gl::TriangleVertex, gl::TriangleFragment),
      // Where the scene can be read still encoded, as it is stored, showing it is a plain copy
      // in place of decoding and encoding every pixel of the screen again.
      _presentEncoded(HasExtension("GL_EXT_texture_sRGB_decode")),
      _present("present", gl::PresentVertex, gl::PresentFragment,
               _presentEncoded ? "#define ENCODED\n" : "") {
    for (Variant& depth : _depths) Prepare(depth.program);
    // The common ones now, so that the first frames do not stall on building them.
    for (const int key : {0, SoftShadows, SoftShadows | Skinned, HardShadows}) SurfaceVariant(key);
    // Texture units are shared out by use: 0 for the picture being drawn, 1 for the shadow map, 2
    // for an interface mask. These are kept in the program, so setting them once is enough.
    glUseProgram(_triangles.Id());
    glUniform1i(_triangles["uTexture"], 0);
    glUniform1i(_triangles["uMask"], 2);
    glUseProgram(_present.Id());
    glUniform1i(_present["uScene"], 0);
    glUseProgram(0);

    glGenBuffers(1, &_bones);
    glBindBuffer(GL_UNIFORM_BUFFER, _bones);
    // Room for one set of bones, so that the binding point has valid storage before the first
    // skinned surface; UploadBones replaces it with the size a frame needs.
    glBufferData(GL_UNIFORM_BUFFER, BoneVectors * sizeof(Vec4), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, BonesBinding, _bones);
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // A whole number of rows too, so that each set starts on a row.
    _uniformAlignment = std::max<GLintptr>(alignment, sizeof(Vec4));
    // Rounds up to a multiple of the 16 bytes of a row: an alignment of 4 has already become 16
    // and stays so, 256 stays 256, and 20 would become 32.
    _uniformAlignment = (_uniformAlignment + sizeof(Vec4) - 1) / sizeof(Vec4) * sizeof(Vec4);

    // ES needs some vertex array for the sky and the present pass, which read no attributes at
    // all.
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_streamArray);
    glGenBuffers(1, &_streamBuffer);
    glBindVertexArray(_streamArray);
    // The attributes remember this buffer by name, not its contents, so DrawTriangles can refill
    // it at any size without describing the vertices again.
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    using Vertex = DrawList::Vertex;
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
    glBindVertexArray(0);

    // The first query asks how many sample counts there are, the second fetches them. With none,
    // the list stays empty and EnsureSceneTarget goes without multisampling.
    GLint counts = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_SRGB8_ALPHA8, GL_NUM_SAMPLE_COUNTS, 1, &counts);
    _sampleCounts.resize(static_cast<std::size_t>(std::max(counts, 0)));
    if (counts > 0) {
        glGetInternalformativ(GL_RENDERBUFFER, GL_SRGB8_ALPHA8, GL_SAMPLES, counts,
                              _sampleCounts.data());
    }
}

GlRenderDevice::~GlRenderDevice() {
    if (_handed) glDeleteSync(_handed);
    FreeSceneTarget();
    glDeleteBuffers(1, &_bones);
    glDeleteBuffers(1, &_streamBuffer);
    glDeleteVertexArrays(1, &_streamArray);
    glDeleteVertexArrays(1, &_emptyArray);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
}

// GL ignores the name 0 in these calls, so a target without its multisampled half can be freed the
// same way. The reset makes EnsureSceneTarget build anew.
void GlRenderDevice::FreeSceneTarget() {
    glDeleteFramebuffers(1, &_scene.framebuffer);
    glDeleteRenderbuffers(1, &_scene.color);
    glDeleteRenderbuffers(1, &_scene.depth);
    glDeleteFramebuffers(1, &_scene.resolveFramebuffer);
    glDeleteTextures(1, &_scene.resolveTexture);
    _scene = {};
}

// Takes the largest offered count that is not above the wish: with 4 and 2 offered, a wish of 8
// gives 4, 3 gives 2, and 1 gives 0, which means no multisampling.
void GlRenderDevice::EnsureSceneTarget(glm::ivec2 size, int samples) {
    int offered = 0;
    for (const int count : _sampleCounts) {
        if (count <= samples) offered = std::max(offered, count);
    }
    samples = offered > 1 ? offered : 0;
    // Compares with the count settled on, not the one asked for; otherwise a wish the device
    // cannot meet would rebuild the target every frame.
    if (_scene.resolveTexture && _scene.size == size && _scene.samples == samples) return;
    FreeSceneTarget();
    _scene.size = size;
    _scene.samples = samples;
    glGenTextures(1, &_scene.resolveTexture);
    glBindTexture(GL_TEXTURE_2D, _scene.resolveTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Must go together with the ENCODED define of the present program: both hang on
    // _presentEncoded, so texture and shader agree on whether values arrive decoded.
    if (_presentEncoded) glTexParameteri(GL_TEXTURE_2D, TextureSrgbDecode, SkipDecode);
    glGenFramebuffers(1, &_scene.resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           _scene.resolveTexture, 0);
    glGenRenderbuffers(1, &_scene.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _scene.depth);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glGenRenderbuffers(1, &_scene.color);
        glBindRenderbuffer(GL_RENDERBUFFER, _scene.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_SRGB8_ALPHA8, size.x, size.y);
        glGenFramebuffers(1, &_scene.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _scene.color);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        _scene.framebuffer = 0;
    }
    // Goes to whichever framebuffer was bound last: the multisampled one when there are samples,
    // else the resolve framebuffer, which the views then draw into directly. The check below looks
    // at that same one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _scene.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the {} by {} scene target with {} samples could not be made", size.x, size.y,
                   samples);
    }
}

void GlRenderDevice::EnsureShadowMap(int resolution) {
    // The storage is immutable, so another resolution needs a new texture; the framebuffer is kept
    // and gets the new map attached.
    if (_shadowMap && _shadowResolution == resolution) return;
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    if (!_shadowFramebuffer) glGenFramebuffers(1, &_shadowFramebuffer);
    _shadowResolution = resolution;
    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    // Sixteen bits cover the depth of a room in steps of a millimetre or two, and halve what
    // clearing, drawing and reading the map move.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, resolution, resolution);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the outcome of a comparison in place of a depth: lit where the reference is
    // not farther than what the map holds.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // The framebuffer has depth alone, so colour output is turned off. This setting is stored in
    // the framebuffer and need not be repeated when it is bound.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// Alpha has its own factors so that the target keeps its coverage: alpha 0.5 over an opaque pixel
// gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.25 + 0.5 = 0.75.
void GlRenderDevice::SetBlend(Material::Blend blend) {
    switch (blend) {
        case Material::Blend::Opaque:
        case Material::Blend::Cutout: glDisable(GL_BLEND); break;
        case Material::Blend::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            break;
    }
}

// `flipped` is for a mirrored model, whose triangles turn the other way on the screen; without it
// the inside would show and the outside be culled.
void GlRenderDevice::SetCulling(bool cull, bool flipped) {
    if (!cull) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The front of a triangle turns clockwise on the screen in this left-handed world.
    glFrontFace(flipped ? GL_CCW : GL_CW);
}

void GlRenderDevice::Draw(const Frame& frame) {
    _stats = {};
    _cache->Sweep();
    _mipLimit = frame.mipmapLimit;
    _trilinear = frame.trilinear;
    // Comes before any view, because shadow passes and views both look up the offsets it fills.
    UploadBones(frame);
    const glm::ivec2 screen = glm::max(frame.screenSize, glm::ivec2(1));
    _screen = screen;
    // A 1920 by 1080 screen at scale 0.75 is drawn at 1440 by 810. At least one pixel is kept each
    // way, as a texture cannot have size 0.
    const glm::ivec2 scaled =
        glm::max(glm::ivec2(glm::round(Vec2(screen) * frame.renderScale)), glm::ivec2(1));
    // A frame whose views all draw into textures needs no scene target, and the screen is then
    // cleared to black below.
    const bool anyScreenView =
        std::ranges::any_of(frame.views, [](const Frame::View& v) { return !v.target; });
    if (anyScreenView) EnsureSceneTarget(scaled, frame.samples);

    glDepthFunc(GL_LEQUAL);
    for (const Frame::View& view : frame.views) {
        GLuint framebuffer = 0;
        Rect pixels = view.viewport;
        if (view.target) {
            framebuffer = _cache->Texture(view.target).framebuffer;
            if (!framebuffer) continue;
        } else {
            framebuffer = _scene.samples > 1 ? _scene.framebuffer : _scene.resolveFramebuffer;
            const Vec2 scale = Vec2(scaled) / Vec2(screen);
            // Viewports are given in screen pixels, while the scene target may be smaller: at
            // scale 0.5 an edge at 960 moves to 480. Views with their own target are not scaled.
            pixels = {view.viewport.min * scale, view.viewport.max * scale};
        }
        // There is one shadow map for all views, so it is filled right before the view that reads
        // it. DrawShadow binds its own framebuffer, hence the view's is bound afterwards.
        if (view.shadow && !view.shadow->casters.empty()) {
            DrawShadow(frame, *view.shadow);
            HandOver();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        DrawView(frame, view, pixels);
        ++_stats.views;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    if (anyScreenView) {
        Present(frame);
    } else {
        // Clearing obeys the scissor test, so it must be off for the whole screen to turn black.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawOverlays(frame);
    // What is still running when the frame ends is not waited for; the next frame starts without a
    // fence.
    if (_handed) glDeleteSync(std::exchange(_handed, nullptr));
    // Told once: a fault that stays would fill the log every frame.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !std::exchange(_errorTold, true)) {
        Log::Error("a frame was drawn with GL error {:#x}", error);
    }
}

void GlRenderDevice::HandOver() {
    // A part waits until the one before it is finished, so that the device never holds more
    // unfinished work at a time than it did when a frame was handed over whole.
    if (_handed) {
        // A timeout of 0 asks without waiting. While the earlier part is still running, this call
        // does nothing and the new commands simply join the next part.
        if (glClientWaitSync(_handed, 0, 0) == GL_TIMEOUT_EXPIRED) return;
        glDeleteSync(_handed);
    }
    _handed = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the commands and the fence on their way; without it, they could sit in the queue and
    // the fence would not signal.
    glFlush();
}

void GlRenderDevice::DrawShadow(const Frame& frame, const Frame::Shadow& shadow) {
    // The map keeps the level's size, so that its memory stays put as the fit changes; the
    // fitted part is drawn into its corner, and the rest is cleared to light.
    EnsureShadowMap(std::max(frame.shadowResolution, shadow.resolution));
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    // With a map of 2048 and a fit of 1024, casters fill the lower left quarter. The clear below
    // ignores the viewport and covers the whole map.
    glViewport(0, 0, shadow.resolution, shadow.resolution);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes casters slightly away from the light, more on slopes, so that a lit surface does not
    // shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    Pass pass{frame, shadow.viewProjection, {}, true};
    // A new number makes all programs stale, so SetViewUniforms runs again for each one this pass
    // uses.
    ++_viewSerial;
    for (const std::uint32_t index : shadow.casters) DrawSurface(pass, frame.surfaces[index]);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderDevice::DrawView(const Frame& frame, const Frame::View& view, const Rect& pixels) {
    // Both edges are rounded, not the size, so that neighbours meet: 0 to 100.4 and 100.4 to 200
    // become 0 to 100 and 100 to 200, with no gap or overlap.
    const glm::ivec2 origin(glm::round(pixels.min));
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(pixels.max)) - origin, glm::ivec2(1));
    glViewport(origin.x, origin.y, size.x, size.y);
    // The viewport does not limit a clear, so the scissor keeps this view's clearing off the views
    // beside it.
    glScissor(origin.x, origin.y, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    // A depth clear is ignored while depth writes are off.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    using Clear = Frame::View::Clear;
    if (view.clear == Clear::Color) {
        // The scene target is an sRGB one that encodes what is written, so the clear colour is
        // decoded first, like the colours of materials.
        const Vec3 color = Linear(view.clearColor);
        glClearColor(color.x, color.y, color.z, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear != Clear::Nothing) {
        // Under a sky the colour is not cleared, as DrawSky paints what the opaque surfaces leave
        // open.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Pass pass{frame, view.projection * view.view, view.position};
    // Without casters DrawShadow was skipped and the map may hold another view's depth, so the
    // pass counts as having no shadow and picks programs that do not read it.
    pass.shadow = view.shadow && !view.shadow->casters.empty() ? &*view.shadow : nullptr;
    ++_viewSerial;
    if (pass.shadow) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        // Later code binds textures without always naming a unit, so unit 0 is made active again.
        glActiveTexture(GL_TEXTURE0);
    }
    // The sun is the first directional light; the rest of them are left out.
    for (const Frame::Light& light : frame.lights) {
        if (light.directional) {
            pass.sun = &light;
            break;
        }
    }

    std::vector<std::pair<float, std::uint32_t>> opaque;
    std::vector<std::pair<float, std::uint32_t>> blended;
    for (const std::uint32_t index : view.surfaces) {
        const Frame::Surface& surface = frame.surfaces[index];
        const auto blend = surface.material->blend;
        const float distance = Distance(surface.bounds.Center(), view.position);
        if (blend == Material::Blend::Opaque || blend == Material::Blend::Cutout) {
            opaque.emplace_back(distance, index);
        } else {
            blended.emplace_back(distance, index);
        }
    }
    // Shading a pixel costs more than changing state, so the nearest go first and what they
    // hide is never shaded; cut-out surfaces, which lose that test, come after the rest.
    std::ranges::sort(opaque, [&](const auto& a, const auto& b) {
        // Compared from left to right: queue, cut-out, skinned, then distance. In one queue, a
        // cut-out 1 unit away still follows an opaque surface 10 units away. Keeping skinned ones
        // together saves program changes.
        const auto key = [&](const std::pair<float, std::uint32_t>& entry) {
            const Frame::Surface& s = frame.surfaces[entry.second];
            return std::tuple(s.material->renderQueue, s.material->blend == Material::Blend::Cutout,
                              s.skinMatrixCount > 0, entry.first);
        };
        return key(a) < key(b);
    });
    // Blending depends on what is already there, so within a queue the farthest go first, the
    // reverse of the opaque order.
    std::ranges::sort(blended, [&](const auto& a, const auto& b) {
        const int qa = frame.surfaces[a.second].material->renderQueue;
        const int qb = frame.surfaces[b.second].material->renderQueue;
        return qa != qb ? qa < qb : a.first > b.first;
    });

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A software rasteriser starts shading only when it is handed the work, and it prepares
    // each triangle on this thread alone: handed over in parts, the shading of one part runs
    // while the next is prepared, in place of all of it after all of the preparing.
    std::size_t triangles = 0;
    for (const auto& entry : opaque) triangles += TriangleCount(frame.surfaces[entry.second]);
    // 3000 triangles give 0 + 1 = 1 part and are not split; 10000 give 2 + 1 = 3, held to 2.
    const std::size_t parts = std::min(OpaqueParts, triangles / TrianglesInAPart + 1);
    std::size_t drawn = 0;
    std::size_t part = 0;
    for (const auto& [distance, index] : opaque) {
        const Frame::Surface& surface = frame.surfaces[index];
        DrawSurface(pass, surface);
        drawn += TriangleCount(surface);
        // With 10000 triangles in 2 parts, the first surface to bring `drawn` to 5000 makes the
        // quotient 1 and hands over once. The first test leaves out the last surface and also
        // guards the division when there are no triangles.
        if (drawn < triangles && drawn * parts / triangles > part) {
            part = drawn * parts / triangles;
            HandOver();
        }
    }
    // Comes after the opaque surfaces, so that the depth test spares the pixels they cover, and
    // before the blended ones, which write no depth and would be painted over.
    if (view.clear == Clear::Sky) {
        DrawSky(frame, view);
        // DrawSky used its own program and vertex array, so what the pass remembers no longer
        // holds. The material needs no reset, as a change of program clears it.
        pass.program = nullptr;
        pass.vertexArray = 0;
    }
    // Blended surfaces are still hidden by opaque ones but do not hide each other. This must come
    // after DrawSky, which turns depth writes back on.
    glDepthMask(GL_FALSE);
    for (const auto& [distance, index] : blended) DrawSurface(pass, frame.surfaces[index]);

    // From here on DrawTriangles changes program, vertex array and blending without telling the
    // pass, so no DrawSurface may follow with it.
    for (const Frame::Translucent& translucent : view.translucent) {
        DrawTriangles(translucent.triangles, pass.viewProjection, true, translucent.material.get());
    }
    for (const std::uint32_t index : view.worldCanvases) {
        DrawTriangles(*frame.canvases[index].list, pass.viewProjection, true, nullptr);
    }
    // Depth writes and the scissor are put back for the next view, its shadow pass and Present.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::DrawSky(const Frame& frame, const Frame::View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(_sky.Id());
    const Mat4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(_sky["uInverseViewProjection"], 1, GL_FALSE, glm::value_ptr(inverse));
    // These defaults stand for a view without a backdrop or shade. All the sky's uniforms are set
    // on every call, since the program would otherwise keep those of the view before.
    Vec2 floor(0, 1);
    Vec4 shadeBox(0);
    Vec2 shade(1, 0);
    if (view.backdrop) {
        const Backdrop& backdrop = *view.backdrop;
        glUniform3fv(_sky["uSky"], 1, glm::value_ptr(Linear(backdrop.sky)));
        glUniform3fv(_sky["uEquator"], 1, glm::value_ptr(Linear(backdrop.horizon)));
        // The floor height is relative to the eye and never above 0: ground at 0 seen from height
        // 2 gives -2, and seen from -1 gives 0.
        glUniform3fv(_sky["uGround"], 1, glm::value_ptr(Linear(backdrop.ground)));
        // From below, the ground is not there; the sky's lower half shows instead.
        floor = {std::min(backdrop.groundHeight - view.position.y, 0.0f),
                 std::max(backdrop.fadeDistance, 1e-3f)};
        // A box without area on either side means no shade, and the strength stays 0.
        if (backdrop.shadeHalfSize.x > 0 && backdrop.shadeHalfSize.y > 0) {
            shadeBox = {backdrop.shadeCentre, backdrop.shadeHalfSize};
            shade = {std::max(backdrop.shadeSoftness, 1e-3f), Clamp01(backdrop.shadeStrength)};
        }
    } else {
        // Without a backdrop the sky takes the ambient light's three colours, so what is seen
        // matches what lights the surfaces.
        const float k = frame.ambient.intensity;
        glUniform3fv(_sky["uSky"], 1, glm::value_ptr(Linear(frame.ambient.sky, k)));
        glUniform3fv(_sky["uEquator"], 1, glm::value_ptr(Linear(frame.ambient.equator, k)));
        glUniform3fv(_sky["uGround"], 1, glm::value_ptr(Linear(frame.ambient.ground, k)));
    }
    glUniform2fv(_sky["uFloor"], 1, glm::value_ptr(floor));
    glUniform3fv(_sky["uEye"], 1, glm::value_ptr(view.position));
    glUniform4fv(_sky["uShadeBox"], 1, glm::value_ptr(shadeBox));
    glUniform2fv(_sky["uShade"], 1, glm::value_ptr(shade));
    // No attributes are read, so the vertex shader has just the vertex number to work from.
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

// Packs the bone matrices of all skinned surfaces into one buffer, sent once a frame; DrawSurface
// then merely binds the range of its set.
void GlRenderDevice::UploadBones(const Frame& frame) {
    // Each set of bones starts where a block of them may be bound, and spans a whole block.
    constexpr GLintptr Block = BoneVectors * sizeof(Vec4);
    // Rounds the block up to the alignment: were a block 4800 bytes and the alignment 256, sets
    // would lie 4864 bytes apart.
    const GLintptr step = (Block + _uniformAlignment - 1) / _uniformAlignment * _uniformAlignment;
    _boneOffsets.clear();
    _boneRows.clear();
    for (const Frame::Surface& surface : frame.surfaces) {
        // Surfaces that name the same first matrix share one set, so a mesh with several submeshes
        // need not send its bones again.
        if (surface.skinMatrixCount == 0 || _boneOffsets.contains(surface.firstSkinMatrix)) {
            continue;
        }
        // The count before this set is added is its number, so sets follow one another in steps:
        // 0, step, 2 * step.
        const GLintptr offset = static_cast<GLintptr>(_boneOffsets.size()) * step;
        _boneOffsets[surface.firstSkinMatrix] = offset;
        // Grows by the whole step, so that the full block bound for the last set lies inside the
        // buffer. Growing may move the storage, which is why `rows` is taken afterwards and not
        // kept.
        _boneRows.resize(static_cast<std::size_t>(offset + step) / sizeof(Vec4));
        Vec4* rows = &_boneRows[static_cast<std::size_t>(offset) / sizeof(Vec4)];
        // Bones past the shader's limit are dropped.
        const std::size_t count = std::min<std::size_t>(surface.skinMatrixCount, gl::MaxBones);
        for (std::size_t i = 0; i < count; ++i) {
            const Mat4& m = frame.skinMatrices[surface.firstSkinMatrix + i];
            // glm stores columns, so this gathers rows: the translation in m[3] ends up in the
            // fourth component of each.
            for (int r = 0; r < 3; ++r) rows[i * 3 + r] = {m[0][r], m[1][r], m[2][r], m[3][r]};
        }
    }
    if (_boneRows.empty()) return;
    glBindBuffer(GL_UNIFORM_BUFFER, _bones);
    // Gives the buffer new storage, so that draws of an earlier frame still under way keep the
    // bones they were given.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(_boneRows.size() * sizeof(Vec4)),
                 _boneRows.data(), GL_STREAM_DRAW);
}

// Builds a program the first time its key is asked for, which may stall that frame; the
// constructor asks for the common keys early. A new one is left current by Prepare.
GlRenderDevice::Variant& GlRenderDevice::SurfaceVariant(int key) {
    const auto found = _surfaces.find(key);
    if (found != _surfaces.end()) return found->second;
    Variant& made = _surfaces[key];
    made.program = GlProgram(fmt::format("surface {:#x}", key), gl::SurfaceVertex,
                             gl::SurfaceFragment, SurfaceDefines(key));
    Prepare(made.program);
    return made;
}

// Draws one submesh for a shadow pass or a view: gathers its point lights, picks the program, then
// sets just the state that differs from the surface before. Bones must have been uploaded for this
// frame.
void GlRenderDevice::DrawSurface(Pass& pass, const Frame::Surface& surface) {
    const bool skinned = surface.skinMatrixCount > 0;
    const Material& material = *surface.material;

    // The point lights that reach it, the brightest first.
    std::array<Vec4, gl::MaxPointLights> positions;
    std::array<Vec3, gl::MaxPointLights> colors;
    int points = 0;
    if (!pass.shadowPass && material.lit) {
        // Lights are taken in the order of frame.lights until the limit is reached, so which ones
        // win depends on how the frame sorted them.
        const int limit = std::min(pass.frame.pixelLightCount, gl::MaxPointLights);
        for (const Frame::Light& light : pass.frame.lights) {
            if (points >= limit) break;
            if (light.directional || !InMask(light.cullingMask, surface.layer) ||
                !SphereTouchesBox(light.position, light.range, surface.bounds)) {
                continue;
            }
            // The range travels in the fourth component, beside the position.
            positions[points] = Vec4(light.position, light.range);
            colors[points] = light.color;
            ++points;
        }
    }

    Variant* variant = &_depths[skinned ? 1 : 0];
    if (!pass.shadowPass) {
        int key =
            (skinned ? Skinned : 0) | (material.blend == Material::Blend::Cutout ? Cutout : 0);
        if (!material.lit) {
            key |= Unlit;
        } else {
            // A lit, skinned, opaque surface in soft shadow, with specular on and no point lights,
            // gets 1 | 16 | 0 = 17, one of the keys built at the start.
            if (pass.shadow && surface.receivesShadows && surface.shadowed) {
                key |= pass.shadow->soft ? SoftShadows : HardShadows;
            }
            if (points > 0) key |= PointLights;
            key |= LightKey(material, skinned, points > 0, pass.frame.specular);
        }
        variant = &SurfaceVariant(key);
    }
    GlProgram& program = variant->program;
    if (pass.program != &program) {
        pass.program = &program;
        // Uniforms belong to a program, so after a change the material must be set again even when
        // it is the same one.
        pass.material = nullptr;
        glUseProgram(program.Id());
        // Going from program A to B and back to A within a view sets A's view uniforms once, since
        // a program keeps them while another is in use.
        if (variant->view != _viewSerial) {
            variant->view = _viewSerial;
            SetViewUniforms(pass, program);
        }
    }

    if (pass.material != &material) {
        pass.material = &material;
        glActiveTexture(GL_TEXTURE0);
        // A material without a base map gets plain white from the cache, so the shader needs no
        // case for it.
        glBindTexture(GL_TEXTURE_2D,
                      _cache->Texture(material.baseMap, _mipLimit, _trilinear).texture);
        glUniform4fv(program["uTiling"], 1, glm::value_ptr(material.baseMapTiling));
        if (!pass.shadowPass) {
            const Vec3 base = Linear(material.baseColor);
            glUniform4f(program["uBaseColor"], base.x, base.y, base.z, material.baseColor.a);
            glUniform3fv(program["uEmission"], 1, glm::value_ptr(LinearGlow(material.emission)));
            glUniform1f(program["uMetallic"], Clamp01(material.metallic));
            glUniform1f(program["uSmoothness"], Clamp01(material.smoothness));
            glUniform1f(program["uCutoff"], material.alphaCutoff);
            // Blending changes with the material alone, so it is set here. A shadow pass leaves it
            // as DrawShadow set it: off.
            SetBlend(material.blend);
        }
    }

    // A shadow mesh must have a submesh at the same index as the drawn one, because
    // surface.submesh is used for both.
    const std::shared_ptr<const Mesh>& drawn =
        pass.shadowPass && surface.shadowMesh ? surface.shadowMesh : surface.mesh;
    // A first use may make a block here; its constructor puts the bound vertex array back, and
    // pass.vertexArray relies on that.
    const gl::GpuMesh& mesh = _cache->Mesh(drawn);
    if (!mesh.vertexArray) return;  // It has no triangles.
    if (pass.vertexArray != mesh.vertexArray) {
        pass.vertexArray = mesh.vertexArray;
        glBindVertexArray(mesh.vertexArray);
    }
    if (skinned) {
        glBindBufferRange(GL_UNIFORM_BUFFER, BonesBinding, _bones,
                          _boneOffsets.at(surface.firstSkinMatrix), BoneVectors * sizeof(Vec4));
    } else {
        // A skinned surface gets no model matrix; its bones alone place it.
        glUniformMatrix4fv(program["uModel"], 1, GL_FALSE, glm::value_ptr(surface.model));
        if (!pass.shadowPass) {
            // The inverse transpose keeps normals upright under uneven scale: with x stretched by
            // 2, the normal (1, 1, 0) becomes (0.5, 1, 0), as the stretched slope needs.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(surface.model)));
            glUniformMatrix3fv(program["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normal));
        }
    }
    // A negative determinant means the model is mirrored, as with a scale of (-1, 1, 1). Skinned
    // surfaces are taken as not mirrored.
    const bool flipped = !skinned && glm::determinant(glm::mat3(surface.model)) < 0;
    const bool twoSided = material.doubleSided || (pass.shadowPass && surface.twoSidedShadows);
    SetCulling(!twoSided, flipped);

    if (!pass.shadowPass && material.lit) {
        // Asked for each surface, since the mask goes by layer. Black stands for no sun, so no
        // further program is needed for it.
        const bool sunReaches = pass.sun && InMask(pass.sun->cullingMask, surface.layer);
        glUniform3fv(program["uSunColor"], 1,
                     glm::value_ptr(sunReaches ? pass.sun->color : Vec3{}));
        glUniform1i(program["uPointCount"], points);
        // Just the first `points` entries were written above; the rest of the arrays hold nothing
        // usable and must not be sent.
        if (points > 0) {
            glUniform4fv(program["uPointPosition"], points, glm::value_ptr(positions[0]));
            glUniform3fv(program["uPointColor"], points, glm::value_ptr(colors[0]));
        }
    }

    const Mesh::Submesh& submesh = drawn->submeshes[surface.submesh];
    // A submesh counts from its mesh, and the mesh from its block: 600 + 36 gives index 636, at
    // byte 2544.
    const std::size_t firstIndex = mesh.place.firstIndex + submesh.firstIndex;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(submesh.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    ++(pass.shadowPass ? _stats.shadowDrawCalls : _stats.drawCalls);
}

void GlRenderDevice::SetViewUniforms(const Pass& pass, GlProgram& program) {
    glUniformMatrix4fv(program["uViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(pass.viewProjection));
    if (pass.shadowPass) return;
    const Frame::Ambient& ambient = pass.frame.ambient;
    glUniform3fv(program["uCameraPosition"], 1, glm::value_ptr(pass.eye));
    glUniform3fv(program["uSky"], 1, glm::value_ptr(Linear(ambient.sky, ambient.intensity)));
    glUniform3fv(program["uEquator"], 1,
                 glm::value_ptr(Linear(ambient.equator, ambient.intensity)));
    glUniform3fv(program["uGround"], 1, glm::value_ptr(Linear(ambient.ground, ambient.intensity)));
    // The light's direction points away from the sun, and the shader is given the way towards it.
    // Without a sun any unit vector will do, as its colour is black.
    const Vec3 sunDirection = pass.sun ? -pass.sun->direction : Axis::Up;
    glUniform3fv(program["uSunDirection"], 1, glm::value_ptr(sunDirection));
    if (!pass.shadow) return;
    // The share of the map that was drawn into: a fit of 1024 in a map of 2048 gives 0.5.
    const float corner = static_cast<float>(pass.shadow->resolution) /
                         static_cast<float>(std::max(_shadowResolution, 1));
    // Read from the last factor to the first: clip space from -1 to 1 is halved, moved to 0 to 1,
    // then shrunk into the corner. At a corner of 0.5, clip x = 1 becomes 0.5, 1, and at last 0.5.
    // Depth is not shrunk.
    const Mat4 toMap = glm::scale(Mat4(1), Vec3(corner, corner, 1)) *
                       glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f)) *
                       pass.shadow->viewProjection;
    glUniformMatrix4fv(program["uShadowMatrix"], 1, GL_FALSE, glm::value_ptr(toMap));
    // Sends 85 % of the shadow distance and the whole of it: 17 and 20 for a distance of 20.
    glUniform2f(program["uShadowFade"], pass.shadow->distance * 0.85f, pass.shadow->distance);
    const Mat4& m = pass.shadow->viewProjection;
    // The x row of an orthographic matrix has length 1 / half width: 0.1 means 10 units. The lower
    // limit keeps a degenerate matrix from dividing by zero.
    const float halfWidth = 1 / std::max(Length(Vec3(m[0][0], m[1][0], m[2][0])), 1e-6f);
    // One step in map coordinates goes by the whole map, while the size of a texel in the world
    // below goes by the fitted part alone.
    const float texel = 1.0f / static_cast<float>(_shadowResolution);
    const float worldTexel = 2 * halfWidth / static_cast<float>(pass.shadow->resolution);
    // The bias grows with the texel: 20 units over 1024 texels are about 0.02 each, which adds
    // about 0.03. A coarser map needs more to avoid shadowing itself.
    glUniform4f(program["uShadow"], pass.shadow->strength, 0, texel,
                pass.shadow->bias + worldTexel * 1.5f);
}

// Draws a list of loose triangles, in linear light for the scene's views, or as encoded colours
// straight onto the screen for overlays. It leaves its own program, blending and culling behind.
void GlRenderDevice::DrawTriangles(const DrawList& list, const Mat4& viewProjection, bool linear,
                                   const Material* material) {
    if (list.vertices.empty() || list.batches.empty()) return;
    glUseProgram(_triangles.Id());
    glBindVertexArray(_streamArray);
    // A vertex array does not remember this binding, so it must be made before the upload or the
    // data would land in another buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawList::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glUniformMatrix4fv(_triangles["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(_triangles["uLinear"], linear ? 1.0f : 0.0f);
    Vec4 tint(1);
    if (material) {
        tint = Vec4(linear ? Linear(material->baseColor) : material->baseColor.Rgb(),
                    material->baseColor.a);
    }
    glUniform4fv(_triangles["uTint"], 1, glm::value_ptr(tint));
    // Whatever is not additive is drawn as transparent, lists without a material and opaque
    // materials included.
    SetBlend(material && material->blend == Material::Blend::Additive
                 ? Material::Blend::Additive
                 : Material::Blend::Transparent);
    SetCulling(false, false);
    for (const DrawList::Batch& batch : list.batches) {
        // A batch that is empty or reaches past the vertices is skipped, and the others are still
        // drawn.
        if (batch.vertexCount == 0 ||
            batch.firstVertex + batch.vertexCount > list.vertices.size()) {
            continue;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _cache->Texture(batch.texture, _mipLimit, _trilinear).texture);
        // Masks are given in screen pixels, so they apply to overlays and not to canvases in the
        // world. The small minimum keeps a flat mask apart from the zero rectangle that is sent
        // where there is none.
        if (batch.mask && !linear) {
            const Rect& r = batch.mask->screenRect;
            glUniform4f(_triangles["uMaskRect"], r.min.x, r.min.y, std::max(r.Width(), 1e-3f),
                        std::max(r.Height(), 1e-3f));
            glUniform1f(_triangles["uMaskTextured"], batch.mask->texture ? 1.0f : 0.0f);
            if (batch.mask->texture) {
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, _cache->Texture(batch.mask->texture).texture);
                glActiveTexture(GL_TEXTURE0);
            }
        } else {
            // The uniform would otherwise keep the mask of the batch before.
            glUniform4f(_triangles["uMaskRect"], 0, 0, 0, 0);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++_stats.drawCalls;
    }
}

void GlRenderDevice::Present(const Frame& frame) {
    if (_scene.samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scene.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _scene.resolveFramebuffer);
        // Merges the samples into the texture that is shown. Such a blit needs equal rectangles on
        // both sides, and it obeys the scissor test, which DrawView leaves off.
        glBlitFramebuffer(0, 0, _scene.size.x, _scene.size.y, 0, 0, _scene.size.x, _scene.size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const glm::ivec2 screen = glm::max(frame.screenSize, glm::ivec2(1));
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(_present.Id());
    glActiveTexture(GL_TEXTURE0);
    // Any difference between scene size and screen size is evened out by this texture's linear
    // filter.
    glBindTexture(GL_TEXTURE_2D, _scene.resolveTexture);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
}

void GlRenderDevice::DrawOverlays(const Frame& frame) {
    const Vec2 screen = glm::max(Vec2(frame.screenSize), Vec2(1));
    // Canvas vertices are in screen pixels with the origin at the lower left: on a screen 1920
    // wide, x = 960 lands at clip 0, the middle.
    const Mat4 projection = glm::orthoLH_NO(0.0f, screen.x, 0.0f, screen.y, -1e4f, 1e4f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Without a depth test, a canvas covers those before it in frame.canvases, so the frame's
    // order decides what is on top.
    for (const Frame::Canvas& canvas : frame.canvases) {
        if (!canvas.worldSpace) DrawTriangles(*canvas.list, projection, false, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Picture GlRenderDevice::ReadPixels(const PixelRect& rect, const Texture* target) {
    // Starts as opaque black, which is also the answer when the target has not been drawn into yet
    // or the rectangle misses it.
    Picture picture(std::max(rect.width, 0), std::max(rect.height, 0), Color32{0, 0, 0, 255});
    glm::ivec2 size;
    if (target) {
        // Find does not make a texture, so reading leaves the cache as it was.
        const gl::GpuTexture* gpu = _cache->Find(*target);
        if (!gpu || !gpu->framebuffer) return picture;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu->framebuffer);
        size = {gpu->width, gpu->height};
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        size = _screen;
    }
    // Only the part that lies on the target is read; the rest stays black.
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    // A rectangle at x = -10 and 30 wide on a target 100 wide reads columns 0 to 19, which land in
    // columns 10 to 29 of the picture.
    const int x1 = std::min(rect.x + rect.width, size.x);
    const int y1 = std::min(rect.y + rect.height, size.y);
    if (x1 > x0 && y1 > y0) {
        std::vector<Color32> row(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Waits until the GPU has finished all drawing to this target, so a call in every frame is
        // costly. `row` receives all the rows, one after another without padding.
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                picture.At(x - rect.x, y - rect.y) =
                    row[static_cast<std::size_t>(y - y0) * (x1 - x0) + (x - x0)];
            }
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return picture;
}

}  // namespace veil
