/*
 * Resolves the shadow distance, sample count and render scale to draw with, taking the pipeline's
 * values while there is one.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Math.h"

namespace veil {

float QualitySettings::EffectiveShadowDistance() const {
    return std::max(0.0f, renderPipeline ? renderPipeline->shadowDistance : shadowDistance);
}

int QualitySettings::EffectiveSamples() const {
    const int samples = renderPipeline ? renderPipeline->msaaSampleCount : antiAliasing;
    // Rounds down to a supported count: 6 gives 4, and 0 gives 1.
    return samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

float QualitySettings::EffectiveRenderScale() const {
    return renderPipeline ? Clamp(renderPipeline->renderScale, 0.1f, 2.0f) : 1.0f;
}

}  // namespace veil
