#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/render/Texture.h"

namespace veil {

/// A typeface read with FreeType. Glyphs are rasterised at each pixel size they are drawn at and
/// kept in one atlas texture, so text is sharp at any scale. Main thread only.
class Font {
public:
    static constexpr const char* FileExtension = ".ttf";

    /// Line measures at one pixel size, in pixels.
    struct Metrics {
        float ascender = 0;   ///< From the baseline up.
        float descender = 0;  ///< From the baseline down, negative.
        float lineHeight = 0;
    };
    /// One rasterised glyph.
    struct Glyph {
        Rect atlasRect;  ///< Texels of the atlas; empty for a blank glyph.
        Vec2 offset;     ///< From the pen on the baseline to the bitmap's lower left, in pixels.
        float advance = 0;
    };

    /// Reads a TrueType or OpenType file; a damaged one is a DamagedResource.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);
    /// The built-in interface font, Quicksand Bold, which is compiled into the program.
    static std::shared_ptr<Font> Builtin();

    Font(std::string name, std::string fileBytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    Metrics LineMetrics(int pixelSize);
    /// Rasterises it on first use; `bold` thickens the outline.
    Glyph GetGlyph(char32_t character, int pixelSize, bool bold);
    /// The pair's adjustment of the advance, in pixels.
    float Kerning(char32_t left, char32_t right, int pixelSize);

    /// The texture that holds every glyph so far; it may be replaced by a larger one.
    const std::shared_ptr<Texture>& Atlas() const { return _atlas; }
    /// Goes up when the atlas is replaced, which moves glyphs and invalidates their rects.
    std::uint32_t AtlasGeneration() const { return _generation; }

private:
    struct Face;
    struct GlyphKey {
        char32_t character;
        int pixelSize;
        bool bold;
        auto operator<=>(const GlyphKey&) const = default;
    };

    void SetSize(int pixelSize);
    /// Room for a bitmap in the atlas; empty when it cannot fit at all.
    Rect Reserve(int width, int height);
    void Grow();
    void ResetAtlas(int size);

    std::string _name;
    std::string _bytes;  ///< FreeType reads them in place for as long as the face lives.
    std::unique_ptr<Face> _face;
    int _size = 0;
    std::map<GlyphKey, Glyph> _glyphs;
    std::shared_ptr<Texture> _atlas;
    std::uint32_t _generation = 0;
    glm::ivec2 _shelf{0, 0};  ///< Where the next glyph goes on the current shelf.
    int _shelfHeight = 0;
};

}  // namespace veil
