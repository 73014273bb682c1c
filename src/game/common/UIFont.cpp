/*
 * Fills one shared font on demand and asks for the built-in font second.
 */
#include "game/common/UIFont.h"

#include "engine/scene/Resources.h"

namespace veil {

std::shared_ptr<Font> UIFont::Default() {
    if (!_font) _font = LoadResource<Font>("MikadoMedium");
    if (!_font) _font = Font::Builtin();
    return _font;
}

}  // namespace veil
