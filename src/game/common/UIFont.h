#pragma once

#include <memory>

#include "engine/ui/Font.h"

namespace veil {

/// The interface's default font: "MikadoMedium" when the game ships it, else the built-in one.
class UIFont {
public:
    /// Cached once found; the loads are tried again only while nothing has been found.
    static std::shared_ptr<Font> Default();

private:
    static inline std::shared_ptr<Font> _font;
};

}  // namespace veil
