#pragma once

#include "engine/core/Picture.h"
#include "engine/render/Frame.h"

namespace veil {

/// Whole pixels, from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// What draws frames: the GPU in the game, nothing in tests and tools.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void Draw(const Frame& frame) = 0;
    /// The pixels of the last frame drawn, sRGB, rows from the bottom; `target` none reads the
    /// screen. Parts outside it read as black.
    virtual Picture ReadPixels(const PixelRect& rect, const Texture* target = nullptr) = 0;
};

/// Draws nothing. A read gives the clear colour of the last frame's last view onto that target,
/// so a sampled screen reads as the sky.
class NullRenderDevice : public RenderDevice {
public:
    void Draw(const Frame& frame) override;
    Picture ReadPixels(const PixelRect& rect, const Texture* target = nullptr) override;

private:
    std::vector<std::pair<const Texture*, Color>> _clears;
};

}  // namespace veil
