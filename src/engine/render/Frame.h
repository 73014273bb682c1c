#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Backdrop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace veil {

/// Everything that one drawn frame shows, in plain data: what the device gets. Built afresh each
/// frame by Graphics; the canvases' lists it points to last until the device has drawn.
struct Frame {
    /// One submesh with one material.
    struct Surface {
        std::shared_ptr<const Mesh> mesh;
        std::uint32_t submesh = 0;
        /// Drawn into the shadow map in place of `mesh`, by the same submesh, when there is one.
        std::shared_ptr<const Mesh> shadowMesh;
        /// Drawn in place of `mesh`, by the same submesh, in a view where the surface stands
        /// less than `coarseBelow` of its height tall; Graphics then lists a copy of the surface
        /// that draws it.
        std::shared_ptr<const Mesh> coarseMesh;
        float coarseBelow = 0;
        /// The same where it stands less than `middleBelow` tall, but not as small.
        std::shared_ptr<const Mesh> middleMesh;
        float middleBelow = 0;
        std::shared_ptr<const Material> material;
        Mat4 model;  ///< The identity when skinned: the skin matrices lead into the world.
        std::uint32_t firstSkinMatrix = 0;  ///< Into `skinMatrices`.
        std::uint32_t skinMatrixCount = 0;  ///< 0 when it is not skinned.
        Bounds bounds;                      ///< In the world.
        int layer = 0;
        bool castsShadows = true;
        bool twoSidedShadows = false;
        bool receivesShadows = true;
        /// A shadow in some view may fall on it this frame; only then does it read the sun's
        /// map, where it would find nothing but light. Graphics marks those it may reach.
        bool shadowed = true;
        bool visible = true;  ///< False for shadows only.
        /// In the world, the normal first: a view whose eye is behind it leaves it out.
        Vec4 frontPlane{0, 0, 0, 1};
    };

    struct Light {
        bool directional = true;
        Vec3 position;   ///< Point lights.
        Vec3 direction;  ///< Directional ones: the way that the light travels.
        Vec3 color;      ///< Linear, times the intensity.
        float range = 10;
        std::uint32_t cullingMask = 0xFFFFFFFFu;
    };

    /// The sun's shadow for one view.
    struct Shadow {
        Mat4 viewProjection;   ///< From the world into the shadow map's -1..1 cube.
        float bias = 0.05f;    ///< World units.
        float distance = 100;  ///< World units from the camera where the shadows have faded out.
        float strength = 1;    ///< 0..1.
        bool soft = false;
        /// Texels along a side of the part of the map that it covers, from one corner; at most
        /// the frame's `shadowResolution`, the side of the whole map.
        int resolution = 2048;
        std::vector<std::uint32_t> casters;  ///< Into `surfaces`.
    };

    /// Unlit triangles in world units with a material, made for one view: trails and particles.
    struct Translucent {
        DrawList triangles;
        std::shared_ptr<const Material> material;  ///< None is plain alpha blending, untextured.
        float distance = 0;                        ///< From the camera, for drawing farthest first.
    };

    /// A canvas's triangles.
    struct Canvas {
        const DrawList* list = nullptr;
        int sortingOrder = 0;
        bool worldSpace = false;  ///< Else an overlay, in screen pixels.
        int layer = 5;            ///< World-space ones are culled by the cameras' masks.
    };

    struct View {
        enum class Clear { Sky, Color, Depth, Nothing };

        Mat4 view;
        Mat4 projection;
        Vec3 position;
        /// On the target in pixels, bottom left first.
        Rect viewport;
        std::shared_ptr<const Texture> target;  ///< None is the screen.
        Clear clear = Clear::Sky;
        Color clearColor = Colors::Black;     ///< sRGB.
        std::optional<Backdrop> backdrop;     ///< The sky's, when it is not the ambient one.
        std::vector<std::uint32_t> surfaces;  ///< Into `surfaces`, those in its frustum and mask.
        std::vector<Translucent> translucent;
        std::vector<std::uint32_t> worldCanvases;  ///< Into `canvases`.
        std::optional<Shadow> shadow;
    };

    /// A sky above and a ground below, blended by the surface's normal.
    struct Ambient {
        Color sky{0.78f, 0.84f, 0.93f, 1};  ///< sRGB.
        Color equator{0.72f, 0.70f, 0.68f, 1};
        Color ground{0.47f, 0.42f, 0.38f, 1};
        float intensity = 1;
    };

    glm::ivec2 screenSize{0, 0};
    std::vector<Surface> surfaces;
    std::vector<Mat4> skinMatrices;
    std::vector<Light> lights;  ///< Directional ones first, then the brightest.
    Ambient ambient;
    /// Textures first, then the screen, each target's in the order of the cameras' depths.
    std::vector<View> views;
    /// Overlays sorted by order, then world-space ones.
    std::vector<Canvas> canvases;

    // The quality of the frame.
    int mipmapLimit = 0;
    int pixelLightCount = 4;
    int samples = 1;  ///< MSAA.
    float renderScale = 1;
    /// Texels along a side of the largest shadow map, which covers the sphere round the part of
    /// a view that gets shadows. A map fitted to less keeps the same size of texel.
    int shadowResolution = 2048;
    bool softParticles = true;
    bool specular = true;   ///< Highlights and reflections; without them diffuse light alone.
    bool trilinear = true;  ///< Mipmapped textures blend two levels; else the nearest one.
};

/// Something that hands its interface triangles to each drawn frame: the canvases.
class CanvasSource {
public:
    virtual ~CanvasSource() = default;
    /// Called in each frame's drawing; the lists must last until it ends.
    virtual void CollectCanvases(std::vector<Frame::Canvas>& out) = 0;
};

}  // namespace veil
