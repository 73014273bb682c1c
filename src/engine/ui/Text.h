#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace veil {

enum class FontStyle { Normal, Bold };

/// A label. Sizes are in canvas units; the glyphs are rasterised at the pixel size they cover on
/// the screen. With rich text, `<color=#RRGGBB>`, `<color=#RRGGBBAA>` and `<b>` each run to their
/// closing tag.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow {
        Truncate,  ///< Lines below the rectangle are dropped; the first line always shows.
        Overflow
    };

    std::string text;            ///< UTF-8.
    std::shared_ptr<Font> font;  ///< None is the built-in font.
    int fontSize = 14;           ///< Canvas units.
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;  ///< Times the font's line height.
    bool supportRichText = true;
    /// Picks the largest size from min to max at which the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text();
    ~Text() override;

    /// The font size used at the last layout: `fontSize` unless best fit chose another.
    int LaidOutFontSize() const;
    /// The laid-out lines' extent in canvas units, relative to the rectangle's pivot.
    Rect LaidOutBounds() const;

    void Populate(GraphicMesh& mesh, const Placement& placement) override;
    void Describe(Fingerprint& print) const override;

    struct Layout;

protected:
    void CopyTo(Object& copy) const override;

private:
    Font& UsedFont() const;
    Layout& LayOut(const Rect& rect, float pixelsPerUnit);

    std::unique_ptr<Layout> _layout;
};

}  // namespace veil
