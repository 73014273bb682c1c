// Draws a model in software, so that thumbnails need no graphics device.
#pragma once

#include "bake/model/Model.h"

namespace veil::bake {

/// The camera, the light and the picture to make.
struct PortraitView {
    Vec3 from{0, 0, -10};
    Vec3 at;
    float fieldOfView = 40.0f;  ///< Degrees, bottom to top.
    int width = 512;
    int height = 512;
    int samples = 2;  ///< Along each side of a pixel.
    Color background = Colors::Clear;

    Vec3 towardSun{-0.4f, 0.8f, 0.45f};
    Vec3 sun{0.50f, 0.46f, 0.40f};  ///< Linear light, as are the next two.
    Vec3 sky{0.62f, 0.65f, 0.72f};
    Vec3 ground{0.46f, 0.43f, 0.44f};
};

/// Draws the front faces of every mesh as the nodes stand; for a clip, draw Posed(model, ...).
Picture RenderPortrait(const Model& model, const PortraitView& view);

}  // namespace veil::bake
