#pragma once

#include <memory>

#include "engine/scene/System.h"

namespace veil {

/// Settings of the drawing pipeline that a graphics level changes beside the quality settings.
struct RenderPipelineAsset {
    float renderScale = 1;       ///< 0.1..2: the world is drawn at this share of the screen's size.
    float shadowDistance = 100;  ///< World units from the camera over which the sun casts shadows.
    int msaaSampleCount = 1;     ///< 1, 2, 4 or 8 samples a pixel.
};

/// How much the drawing may cost: what the settings pop-up's graphics levels change.
class QualitySettings : public System {
public:
    enum class ShadowQuality { Disable, HardOnly, All };

    int globalTextureMipmapLimit = 0;  ///< How many of the largest mip levels are skipped.
    float lodBias = 1;
    int maximumLODLevel = 0;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 100;  ///< World units; the pipeline's own wins while it has one.
    int antiAliasing = 0;        ///< Samples, 0 for none; the pipeline's own wins while it has one.
    int pixelLightCount = 4;     ///< Point lights that light each surface, the brightest first.
    bool softParticles = true;   ///< Particles fade where they meet a surface.
    bool specular = true;        ///< Highlights and reflections; without them diffuse light alone.
    bool trilinearFiltering = true;  ///< Mipmapped textures blend two levels; else the nearest.
    /// None while the game runs without one.
    std::shared_ptr<RenderPipelineAsset> renderPipeline = std::make_shared<RenderPipelineAsset>();

    float EffectiveShadowDistance() const;
    int EffectiveSamples() const;
    float EffectiveRenderScale() const;
};

}  // namespace veil
