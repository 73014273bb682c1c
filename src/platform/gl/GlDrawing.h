#pragma once

namespace veil {
class World;
}

namespace veil::gl {

/// Makes the world draw through the GLES renderer on the context that is current now, with the
/// interface's canvases on top. Call once, after the context is made and before the first frame.
void InstallGlDrawing(World& world);
/// Hands the interface's canvases to every frame the world draws, on whatever device it has.
void InstallCanvasFeed(World& world);

}  // namespace veil::gl
