/*
 * Opens fonts with FreeType, measures them, and rasterises glyphs on demand into a shared atlas
 * texture. GetGlyph answers from the _glyphs cache or renders the glyph, takes room from Reserve
 * and copies the coverage in. Reserve packs bitmaps left to right on shelves stacked upward; when
 * they run out it calls Grow, or at the largest size ResetAtlas, which forgets all cached glyphs.
 * The single FreeType face holds one size at a time, so measuring and rendering go through SetSize
 * first.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {

/// The built-in font's file, compiled in by the build.
extern const unsigned char BuiltinFont[];
extern const std::size_t BuiltinFontSize;

namespace {

constexpr int FirstAtlasSize = 512;
constexpr int LargestAtlasSize = 4096;
constexpr int Gap = 1;  ///< Texels between glyphs, so that filtering never reaches a neighbour.

/// FreeType's library, made on first use and kept for the run.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw FatalError("FreeType cannot start");
        return made;
    }();
    return library;
}

// FreeType gives these in 26.6 fixed point, 64 units to a pixel: 96 becomes 1.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// Closes the FreeType face with the font. Font declares _face after _bytes, so the face is
// destroyed first, while the bytes it reads still exist; that order must stay.
struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw DamagedResource("it cannot be read");
    return std::make_shared<Font>(file.stem().string(), std::move(*bytes));
}

std::shared_ptr<Font> Font::Builtin() {
    static std::shared_ptr<Font> builtin = std::make_shared<Font>(
        "Builtin", std::string(reinterpret_cast<const char*>(BuiltinFont), BuiltinFontSize));
    return builtin;
}

Font::Font(std::string name, std::string fileBytes)
    : _name(std::move(name)), _bytes(std::move(fileBytes)), _face(std::make_unique<Face>()) {
    if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(_bytes.data()),
                           static_cast<FT_Long>(_bytes.size()), 0, &_face->face) != 0) {
        throw DamagedResource("it is not a font that FreeType reads");
    }
    ResetAtlas(FirstAtlasSize);
}

// Defined here because unique_ptr needs the complete Face to delete it, and the header only
// declares that type.
Font::~Font() = default;

void Font::SetSize(int pixelSize) {
    // _size starts at 0 and callers pass at least 1, so the first call always reaches FreeType.
    if (_size == pixelSize) return;
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize));
    _size = pixelSize;
}

Font::Metrics Font::LineMetrics(int pixelSize) {
    SetSize(std::max(pixelSize, 1));
    const FT_Size_Metrics& metrics = _face->face->size->metrics;
    return {FromFixed(metrics.ascender), FromFixed(metrics.descender), FromFixed(metrics.height)};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    FT_Face face = _face->face;
    if (!FT_HAS_KERNING(face)) return 0;
    SetSize(std::max(pixelSize, 1));
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &kerning);
    return FromFixed(kerning.x);
}

Font::Glyph Font::GetGlyph(char32_t character, int pixelSize, bool bold) {
    // Clamped before the key is made, so that sizes of 0 and below share the entry of size 1.
    pixelSize = std::max(pixelSize, 1);
    const GlyphKey key{character, pixelSize, bold};
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    SetSize(pixelSize);
    FT_Face face = _face->face;
    Glyph glyph;
    // Light hinting snaps stems vertically only, which keeps shapes true and edges sharp.
    if (FT_Load_Char(face, character, FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        FT_Pos thicken = 0;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            thicken = pixelSize * 3;  // A twentieth of the size, in 26.6.
            // At size 20 this is 60 units, about 0.94 pixel; the advance below grows by the same
            // amount, so bold letters do not crowd each other.
            FT_Outline_Embolden(&slot->outline, thicken);
        }
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
        glyph.advance = FromFixed(slot->advance.x + thicken);
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // bitmap_top is the height of the top row above the baseline, so a glyph 13 rows high with
        // a top of 10 starts at -3, below the baseline.
        glyph.offset = {static_cast<float>(slot->bitmap_left),
                        static_cast<float>(slot->bitmap_top - height)};
        if (width > 0 && height > 0) {
            glyph.atlasRect = Reserve(width, height);
        }
        // Blank glyphs and those too large for the atlas skip the copy but keep their advance, so
        // the text after them stays in place.
        if (glyph.atlasRect.Width() > 0) {
            Picture& pixels = _atlas->Pixels();
            const glm::ivec2 origin(glyph.atlasRect.min);
            // FreeType's rows run downward, the atlas's upward.
            for (int row = 0; row < height; ++row) {
                const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
                for (int column = 0; column < width; ++column) {
                    // Only alpha is written; the colour stays the white that the atlas was filled
                    // with.
                    pixels.At(origin.x + column, origin.y + height - 1 - row).a = source[column];
                }
            }
            _atlas->Apply();
        }
    }
    // Stored only now, because Reserve may have cleared the map through ResetAtlas. A character
    // that failed to load is kept too, as an empty glyph, and is not tried again.
    return _glyphs[key] = glyph;
}

Rect Font::Reserve(int width, int height) {
    for (;;) {
        const int size = _atlas->Width();
        // In a 512 atlas with the pen at x 500, a glyph 15 wide needs 516, so it opens a new shelf
        // on top of the current one.
        if (_shelf.x + width + Gap > size) {
            _shelf = {0, _shelf.y + _shelfHeight};
            _shelfHeight = 0;
        }
        if (_shelf.y + height + Gap <= size && width + Gap <= size) break;
        if (size >= LargestAtlasSize) {
            // The largest atlas is full, so it is emptied and the loop tries again from the first
            // shelf. A bitmap that does not fit even then gets an empty rectangle, which also
            // keeps the loop from running forever.
            ResetAtlas(size);
            if (width + Gap > size || height + Gap > size) return {};
        } else {
            Grow();
        }
    }
    const Rect rect{Vec2(_shelf), Vec2(_shelf.x + width, _shelf.y + height)};
    _shelf.x += width + Gap;
    _shelfHeight = std::max(_shelfHeight, height + Gap);
    return rect;
}

void Font::Grow() {
    // The glyphs keep their texels, and new shelves run across the whole new width above them.
    const int size = _atlas->Width();
    Picture larger(size * 2, size * 2, {255, 255, 255, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) larger.At(x, y) = _atlas->Pixels().At(x, y);
    }
    _atlas = std::make_shared<Texture>(std::move(larger));
    // Putting the pen at the right edge makes Reserve open a new shelf next, rather than go on
    // along the old one.
    _shelf.x = _atlas->Width();
}

void Font::ResetAtlas(int size) {
    _atlas = std::make_shared<Texture>(Picture(size, size, {255, 255, 255, 0}));
    // The cached rectangles point into the old texture, so they must go together with it.
    _glyphs.clear();
    _shelf = {0, 0};
    _shelfHeight = 0;
    ++_generation;
}

}  // namespace veil
