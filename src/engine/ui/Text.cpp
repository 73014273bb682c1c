/*
 * Turns a label's string into glyph quads on a canvas. Populate picks a pixel density and asks
 * LayOut for a layout; LayOut parses the string into styled characters, breaks them into lines,
 * aligns them and stores quads in canvas units. That layout is kept and reused until the
 * fingerprint from Describe, the rectangle's size or the density changes. Position, tint and the
 * label's own colour are applied at drawing time, so changing them costs no new layout. Measuring
 * happens in whole-size pixels, and results are divided by the density at the end.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Fingerprint.h"
#include "engine/ui/GraphicMesh.h"

namespace veil {

namespace {

// Caps the glyph size however far a canvas is scaled up.
constexpr int LargestPixelSize = 1024;
/// Pixels per unit of a world canvas's text at a density of 1: enough for a label seen close up.
constexpr float WorldTextDensity = 2;

/// One character to draw, with what rich text made of it.
struct Styled {
    char32_t character;
    // None means the label's own colour, which is looked up only when drawing.
    std::optional<Color> color;
    bool bold;
};

/// The next code point of UTF-8 text; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a sequence, so as
    // a lead it is broken.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + extra > text.size()) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For C3 A9 that gives 3, then 3 << 6 | 0x29 = 0xE9, which is é.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call reads it as a lead and a broken
        // sequence does not swallow the character after it.
        if ((byte(at) & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (byte(at++) & 0x3F);
    }
    return code;
}

/// Reads the tag that starts at `at`, when it is one that rich text knows, and moves past it.
bool ReadTag(std::string_view text, std::size_t& at, std::vector<Color>& colors, int& bold) {
    // Every failure returns before `at` moves, so the caller then draws the '<' and what follows
    // as plain text.
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return false;
    std::string_view tag = text.substr(at + 1, close - at - 1);
    if (tag == "b") {
        // A count rather than a flag, so that nested bold tags end only at the outermost closing
        // tag.
        ++bold;
    } else if (tag == "/b") {
        if (bold == 0) return false;
        --bold;
    } else if (tag == "/color") {
        if (colors.empty()) return false;
        // Colours form a stack: closing an inner one brings back the one around it.
        colors.pop_back();
    } else if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        const std::optional<Color> color = Color::FromHex(value);
        if (!color) return false;
        colors.push_back(*color);
    } else {
        return false;
    }
    at = close + 1;
    return true;
}

std::vector<Styled> Parse(std::string_view text, bool rich, bool boldStyle) {
    std::vector<Styled> characters;
    std::vector<Color> colors;
    int bold = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A tag yields no character, so the indices used from here on count drawn characters and
        // not bytes of the string.
        if (rich && text[at] == '<' && ReadTag(text, at, colors, bold)) continue;
        const char32_t character = NextCodePoint(text, at);
        // Dropping the carriage return makes CR LF a single line break.
        if (character == '\r') continue;
        characters.push_back({character == '\t' ? U' ' : character,
                              colors.empty() ? std::nullopt : std::optional(colors.back()),
                              boldStyle || bold > 0});
    }
    return characters;
}

}  // namespace

// The result of one layout pass, along with the inputs it was made for. A change in any of those
// inputs makes LayOut replace it.
struct Text::Layout {
    struct Quad {
        Rect rect;   ///< Units, from the rectangle's lower left corner.
        Rect atlas;  ///< Texels.
        std::optional<Color> color;
    };

    // What it was laid out for.
    std::uint64_t key = 0;
    // Only the size is compared, so a rectangle that merely moves keeps its layout.
    Vec2 size;
    float pixelsPerUnit = 0;

    std::vector<Quad> quads;
    int fontSize = 0;
    Rect bounds;  ///< Units, from the rectangle's lower left corner.
    Vec2 origin;  ///< The rectangle's lower left corner at the last drawing, from the pivot.
    // Judged before lines are dropped, so truncation cannot make a size that is too large look as
    // if it fits.
    bool fits = true;
};

namespace {

// A half-open range of indices into the styled characters; the space or newline that ended the
// line lies outside it.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;  ///< Pixels, trailing spaces left out.
};

// Measures and breaks characters at one pixel size. It holds references, so the font and the
// characters must outlive it.
struct Measure {
    Font& font;
    const std::vector<Styled>& characters;
    int pixelSize;

    float Advance(std::size_t i) {
        float advance =
            font.GetGlyph(characters[i].character, pixelSize, characters[i].bold).advance;
        // Kerning with the following character is counted in this one's advance, so wrapping, line
        // widths and glyph placement agree as long as they all use this method.
        if (i + 1 < characters.size()) {
            advance +=
                font.Kerning(characters[i].character, characters[i + 1].character, pixelSize);
        }
        return advance;
    }

    /// Greedy lines: a line breaks at its last space before `wrapWidth`, or inside a word that
    /// is wider than a line on its own.
    std::vector<Line> Lines(std::optional<float> wrapWidth) {
        std::vector<Line> lines;
        Line line;
        float pen = 0;
        std::optional<std::size_t> lastSpace;
        // Closes the current line at `end` and starts the next at `next`; the two differ when the
        // character between them, a space or newline, is to vanish.
        const auto finish = [&](std::size_t end, std::size_t next) {
            line.end = end;
            line.width = 0;
            float x = 0;
            for (std::size_t i = line.begin; i < end; ++i) {
                x += Advance(i);
                // The width follows the pen only at characters that are not spaces, so trailing
                // spaces do not shift centred or right-aligned lines.
                if (characters[i].character != U' ') line.width = x;
            }
            lines.push_back(line);
            line = {next, next, 0};
            pen = 0;
            lastSpace.reset();
        };
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t character = characters[i].character;
            if (character == U'\n') {
                finish(i, i + 1);
                continue;
            }
            const float advance = Advance(i);
            // Spaces never cause a break and may run past the edge. The test on `line.begin`
            // leaves at least one character on a line, however narrow the box.
            if (wrapWidth && character != U' ' && pen + advance > *wrapWidth && i > line.begin) {
                if (lastSpace) {
                    const std::size_t space = *lastSpace;
                    finish(space, space + 1);
                    // The start of the broken word moves to the new line, so its width is counted
                    // again. With 10 pixels a character and a wrap width of 50, "aaa bbb"
                    // overflows at its second b: the line ends after "aaa", and the pen restarts
                    // at 10 for the first b.
                    for (std::size_t j = line.begin; j < i; ++j) pen += Advance(j);
                } else {
                    finish(i, i);
                }
            }
            if (character == U' ') lastSpace = i;
            pen += advance;
        }
        // Closes the last line. It runs even for no characters, so there is at least one line, and
        // a trailing newline gives an empty one.
        finish(characters.size(), characters.size());
        return lines;
    }
};

}  // namespace

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
// Defined here because destroying the `unique_ptr` needs the complete Layout, which the header
// only declares.
Text::~Text() = default;

Font& Text::UsedFont() const { return font ? *font : *Font::Builtin(); }

// Before the first layout there is nothing to report but the requested size.
int Text::LaidOutFontSize() const { return _layout ? _layout->fontSize : fontSize; }

Rect Text::LaidOutBounds() const {
    if (!_layout) return {};
    // Stored bounds start at the rectangle's lower left corner; adding the origin makes them
    // relative to the pivot.
    return {_layout->bounds.min + _layout->origin, _layout->bounds.max + _layout->origin};
}

// The layout is not copied, so the copy makes its own when first drawn. A new public setting has
// to be added here, or copies will lose it.
void Text::CopyTo(Object& copy) const {
    auto& label = copy.Add<Text>();
    CopyGraphicTo(label);
    label.text = text;
    label.font = font;
    label.fontSize = fontSize;
    label.fontStyle = fontStyle;
    label.alignment = alignment;
    label.horizontalOverflow = horizontalOverflow;
    label.verticalOverflow = verticalOverflow;
    label.lineSpacing = lineSpacing;
    label.supportRichText = supportRichText;
    label.resizeTextForBestFit = resizeTextForBestFit;
    label.resizeTextMinSize = resizeTextMinSize;
    label.resizeTextMaxSize = resizeTextMaxSize;
}

// Feeds the key that LayOut compares, so any setting that affects the layout belongs here; one
// left out would keep showing the old layout. The atlas's generation and identity count too,
// because quads store positions in the atlas.
void Text::Describe(Fingerprint& print) const {
    Font& used = UsedFont();
    print << text << &used << used.AtlasGeneration() << used.Atlas()->GetId() << fontSize
          << fontStyle << alignment << horizontalOverflow << verticalOverflow << lineSpacing
          << supportRichText << resizeTextForBestFit << resizeTextMinSize << resizeTextMaxSize;
}

Text::Layout& Text::LayOut(const Rect& rect, float pixelsPerUnit) {
    Font& used = UsedFont();
    Fingerprint print;
    Describe(print);
    if (_layout && _layout->key == print.Value() && _layout->size == rect.Size() &&
        _layout->pixelsPerUnit == pixelsPerUnit) {
        return *_layout;
    }

    const std::vector<Styled> characters =
        Parse(text, supportRichText, fontStyle == FontStyle::Bold);
    const Vec2 box = rect.Size() * pixelsPerUnit;

    // Lays the whole text out at one font size without touching the stored layout, so best fit can
    // try sizes and discard them.
    const auto build = [&](int size) {
        auto layout = std::make_unique<Layout>();
        layout->key = print.Value();
        layout->size = rect.Size();
        layout->pixelsPerUnit = pixelsPerUnit;
        layout->fontSize = size;
        // At a density of 1.5, size 14 is laid out at 21 pixels.
        const int pixelSize = Clamp(RoundToInt(size * pixelsPerUnit), 1, LargestPixelSize);
        Measure measure{used, characters, pixelSize};
        const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
        std::vector<Line> lines = measure.Lines(wrap ? std::optional(box.x) : std::nullopt);

        const Font::Metrics metrics = used.LineMetrics(pixelSize);
        const float lineHeight = metrics.lineHeight * lineSpacing;
        const float glyphHeight = metrics.ascender - metrics.descender;
        const auto blockHeight = [&](std::size_t count) {
            // Line spacing applies between baselines only: three lines with a line height of 20
            // and a glyph height of 18 take 2 * 20 + 18 = 58 pixels.
            return count == 0 ? 0.0f : (count - 1) * lineHeight + glyphHeight;
        };
        // Half a pixel of tolerance absorbs rounding. Without wrapping, a line that is too wide
        // fails here, which lets best fit shrink text to the width as well.
        for (const Line& line : lines) layout->fits = layout->fits && line.width <= box.x + 0.5f;
        if (blockHeight(lines.size()) > box.y + 0.5f) {
            layout->fits = false;
            if (verticalOverflow == VerticalOverflow::Truncate) {
                std::size_t kept = 1;
                while (kept < lines.size() && blockHeight(kept + 1) <= box.y + 0.5f) ++kept;
                lines.resize(kept);
            }
        }

        // The y axis points up. For a box of 100 and a block of 40, the top lies at 100, 70 or 40
        // for upper, middle or lower alignment.
        const float top = box.y - (box.y - blockHeight(lines.size())) * (1 - AnchorY(alignment));
        float baseline = std::round(top - metrics.ascender);
        Rect bounds{Vec2(std::numeric_limits<float>::max()),
                    Vec2(-std::numeric_limits<float>::max())};
        for (const Line& line : lines) {
            float pen = std::round((box.x - line.width) * AnchorX(alignment));
            bounds.min = glm::min(bounds.min, Vec2(pen, baseline + metrics.descender));
            bounds.max = glm::max(bounds.max, Vec2(pen + line.width, baseline + metrics.ascender));
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Styled& styled = characters[i];
                const Font::Glyph glyph = used.GetGlyph(styled.character, pixelSize, styled.bold);
                // A glyph with no picture, such as a space, adds no quad but still moves the pen.
                if (glyph.atlasRect.Width() > 0) {
                    const Vec2 corner = Vec2(pen, baseline) + glyph.offset;
                    layout->quads.push_back({{corner / pixelsPerUnit,
                                              (corner + glyph.atlasRect.Size()) / pixelsPerUnit},
                                             glyph.atlasRect,
                                             styled.color});
                }
                pen += measure.Advance(i);
            }
            baseline -= std::round(lineHeight);
        }
        if (lines.empty()) bounds = {};
        layout->bounds = {bounds.min / pixelsPerUnit, bounds.max / pixelsPerUnit};
        return layout;
    };

    if (!resizeTextForBestFit) {
        _layout = build(fontSize);
        return *_layout;
    }
    // The largest size that fits, found by halving the range.
    int low = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int high = std::max(low, resizeTextMaxSize);
    while (low < high) {
        // Rounding up guarantees progress: between 10 and 11 it tries 11, whereas rounding down
        // would try 10 forever.
        const int middle = (low + high + 1) / 2;
        if (build(middle)->fits) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When no size fits, this is the minimum, drawn even though it overflows.
    _layout = build(low);
    return *_layout;
}

void Text::Populate(GraphicMesh& mesh, const Placement& placement) {
    if (text.empty()) return;
    const Mat4& matrix = placement.matrix;
    // Glyphs are rasterised at the size that one unit covers on the screen.
    const float scale = Length(Vec2(matrix[0]));
    const bool overlay = mesh.Overlay();
    // The floor keeps the density above zero for an element scaled to nothing, since the layout
    // divides by it.
    float pixelsPerUnit = std::max(scale, 0.01f);
    // Off an overlay the matrix leads to world units rather than pixels, so its scale says nothing
    // about sharpness and a fixed density is used.
    if (!overlay) {
        const Canvas* canvas = Owner().GetInParents<Canvas>();
        pixelsPerUnit = (canvas ? canvas->ScaleFactor() : 1) * WorldTextDensity;
    }
    Layout& layout = LayOut(placement.rect, pixelsPerUnit);
    // Set at each drawing, because a reused layout may belong to a rectangle that has moved.
    layout.origin = placement.rect.min;

    Font& used = UsedFont();
    const std::shared_ptr<const Texture> atlas = used.Atlas();
    const Vec2 atlasSize(atlas->Width(), atlas->Height());
    const Color base = DrawnColor();
    // An upright glyph at its own pixel size is placed on whole pixels, which keeps it sharp.
    const bool snap = overlay && std::abs(matrix[0].y) < 1e-4f && std::abs(matrix[1].x) < 1e-4f &&
                      std::abs(matrix[0].x - matrix[1].y) < 1e-4f;
    for (const Layout::Quad& quad : layout.quads) {
        Color color = base;
        if (quad.color) {
            // A tag's colour replaces the label's but still takes the tint, and its alpha is
            // multiplied by the drawn one, so coloured words fade along with the label.
            color = {quad.color->r * Tint().r, quad.color->g * Tint().g, quad.color->b * Tint().b,
                     quad.color->a * base.a};
        }
        const Rect uv{quad.atlas.min / atlasSize, quad.atlas.max / atlasSize};
        const Rect local{placement.rect.min + quad.rect.min, placement.rect.min + quad.rect.max};
        if (snap) {
            const Vec2 corner = glm::round(Vec2(TransformPoint(matrix, Vec3(local.min, 0))));
            // The size comes from the atlas, one texel to a pixel; only the corner is rounded, so
            // (10.4, 20.6) becomes (10, 21).
            mesh.OutputQuad(atlas, {corner, corner + quad.atlas.Size()}, uv, color.ToBytes());
        } else {
            mesh.Quad(atlas, local, uv, color.ToBytes());
        }
    }
}

}  // namespace veil
