/*
 * Stands in for drawing by remembering the colour each target was last cleared to in the latest
 * frame. ReadPixels then answers with a picture filled with that colour.
 */
#include "engine/render/RenderDevice.h"

namespace veil {

void NullRenderDevice::Draw(const Frame& frame) {
    _clears.clear();
    for (const Frame::View& view : frame.views) {
        Color color = view.clearColor;
        if (view.clear == Frame::View::Clear::Sky) {
            color = view.backdrop ? view.backdrop->sky : frame.ambient.sky;
        }
        if (view.clear == Frame::View::Clear::Depth || view.clear == Frame::View::Clear::Nothing) {
            continue;
        }
        // Dropping the target's earlier entry leaves one per target, so the last clearing view
        // wins.
        std::erase_if(_clears, [&](const auto& entry) { return entry.first == view.target.get(); });
        _clears.emplace_back(view.target.get(), color);
    }
}

Picture NullRenderDevice::ReadPixels(const PixelRect& rect, const Texture* target) {
    // Black answers for a target that the latest frame did not clear to a colour.
    Color color = Colors::Black;
    for (const auto& [texture, clear] : _clears) {
        if (texture == target) color = clear;
    }
    return Picture(std::max(rect.width, 0), std::max(rect.height, 0), color.ToBytes());
}

}  // namespace veil
