#pragma once

#include <memory>

#include "engine/ui/Sprite.h"

namespace veil {

/// Plain white shapes drawn in code, for controls whose own picture is missing; tint them with
/// the image's colour. Each is made once and shared.
namespace GeneratedSprites {

/// A soft-edged disc filling a 96 × 96 texture.
std::shared_ptr<const Sprite> Disc();
/// A triangle pointing up, 96 × 96.
std::shared_ptr<const Sprite> Triangle();

}  // namespace GeneratedSprites
}  // namespace veil
