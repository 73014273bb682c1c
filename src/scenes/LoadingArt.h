#pragma once

#include "engine/ui/Image.h"

namespace veil::scenes {

/// The loading picture that both the start-up bar and the game's overlay show: the backdrop
/// "Bg" over the whole canvas, the logo, and the bar "Bg/Pro/Fill", which starts empty.
Image& BuildLoadingArt(Object& canvas);

}  // namespace veil::scenes
