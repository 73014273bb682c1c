/*
 * Turns an image's settings into quads or a triangle fan. Populate lets DrawnRect shrink the
 * rectangle to the sprite's aspect, then chooses plain, sliced or filled drawing by `type`. All of
 * them read the sprite through ActiveSprite, so an override sprite changes shape, borders and
 * texture together. Describe feeds the fill and slicing settings and the same sprite's data into a
 * fingerprint.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Fingerprint.h"
#include "engine/ui/GraphicMesh.h"

namespace veil {

namespace {

/// The point where a ray from the centre of the square -1..1 at `angle` radians leaves it.
Vec2 OnSquare(float angle) {
    // Dividing by the larger component puts the point on an edge: 45 degrees gives (1, 1), 30
    // degrees about (1, 0.58). That component of a unit vector is at least 0.7, so it is never
    // zero.
    const Vec2 direction(std::cos(angle), std::sin(angle));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// Angles run counter-clockwise from the right, as the cosine and sine in OnSquare expect.
float OriginAngle(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Right: return 0;
        case Image::FillOrigin::Top: return Pi * 0.5f;
        case Image::FillOrigin::Left: return Pi;
        case Image::FillOrigin::Bottom: return Pi * 1.5f;
    }
    return 0;
}

// Serves the rectangle and the uv range alike, which keeps the texture in step with the cut.
Vec2 Within(const Rect& rect, const Vec2& fraction) { return rect.min + rect.Size() * fraction; }

}  // namespace

Rect Image::DrawnRect(const Rect& rect) const {
    const Sprite* shown = ActiveSprite();
    if (!preserveAspect || !shown || type == Type::Sliced) return rect;
    const Vec2 spriteSize = shown->rect.Size();
    const Vec2 size = rect.Size();
    // Both sizes are divided by below, so an empty one returns early with the rectangle unchanged.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || size.x <= 0 || size.y <= 0) return rect;

    // The rect is relative to the pivot, so this is where the pivot lies within it.
    const Vec2 pivot = -rect.min / size;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    Rect fitted = rect;
    // A 200 by 100 rectangle with pivot 0.5 spans -100..100 across. For a square sprite the width
    // becomes 100 and min.x moves by 100 * 0.5, giving -50..50. A pivot of 0 would keep the left
    // edge in place.
    if (size.x / size.y > spriteRatio) {
        const float width = size.y * spriteRatio;
        fitted.min.x += (size.x - width) * pivot.x;
        fitted.max.x = fitted.min.x + width;
    } else {
        const float height = size.x / spriteRatio;
        fitted.min.y += (size.y - height) * pivot.y;
        fitted.max.y = fitted.min.y + height;
    }
    return fitted;
}

void Image::Populate(GraphicMesh& mesh, const Placement& placement) {
    const Color32 color = DrawnColor().ToBytes();
    const Rect rect = DrawnRect(placement.rect);
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    const Sprite* shown = ActiveSprite();
    switch (type) {
        case Type::Simple: break;
        case Type::Sliced:
            // A sprite without a border has nothing to slice and falls through to the single
            // stretched quad.
            if (shown && shown->border != Vec4(0)) return PopulateSliced(mesh, rect, color);
            break;
        case Type::Filled: return PopulateFilled(mesh, rect, color);
    }
    mesh.Quad(shown ? shown->texture : nullptr, rect,
              shown ? shown->UvRect() : Rect{{0, 0}, {1, 1}}, color);
}

void Image::PopulateSliced(GraphicMesh& mesh, const Rect& rect, Color32 color) const {
    const Sprite& shown = *ActiveSprite();
    Vec4 border = shown.border * shown.UnitsPerPixel();
    // A rectangle narrower than the two borders squeezes them in proportion.
    const Vec2 size = rect.Size();
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
    // column, now empty, is skipped below.
    if (border.x + border.z > size.x) {
        const float k = size.x / (border.x + border.z);
        border.x *= k, border.z *= k;
    }
    if (border.y + border.w > size.y) {
        const float k = size.y / (border.y + border.w);
        border.y *= k, border.w *= k;
    }
    const Rect uv = shown.UvRect();
    const Vec2 texels(shown.texture->Width(), shown.texture->Height());
    const std::array<float, 4> xs = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z,
                                     rect.max.x};
    const std::array<float, 4> ys = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w,
                                     rect.max.y};
    // The uv cuts use the sprite's own border in pixels, not the squeezed one, so a squeezed
    // corner shows all of its art, only smaller.
    const std::array<float, 4> us = {uv.min.x, uv.min.x + shown.border.x / texels.x,
                                     uv.max.x - shown.border.z / texels.x, uv.max.x};
    const std::array<float, 4> vs = {uv.min.y, uv.min.y + shown.border.y / texels.y,
                                     uv.max.y - shown.border.w / texels.y, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            mesh.Quad(shown.texture, {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                      {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, color);
        }
    }
}

void Image::PopulateFilled(GraphicMesh& mesh, const Rect& rect, Color32 color) const {
    if (_fillAmount <= 0) return;
    const Sprite* shown = ActiveSprite();
    const std::shared_ptr<const Texture> texture = shown ? shown->texture : nullptr;
    const Rect uv = shown ? shown->UvRect() : Rect{{0, 0}, {1, 1}};

    // The filled part as fractions of the rectangle, which map onto the sprite alike.
    if (fillMethod != FillMethod::Radial360 || _fillAmount >= 1) {
        Rect part{{0, 0}, {1, 1}};
        // Right and Top both mean the far end, whichever axis is filled. A horizontal fill of 0.25
        // from the right keeps 0.75..1.
        const bool fromEnd = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
        const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
        // A full radial fill also gets here and keeps the whole part, needing no fan.
        if (fillMethod != FillMethod::Radial360) {
            if (fromEnd) {
                part.min[axis] = 1 - _fillAmount;
            } else {
                part.max[axis] = _fillAmount;
            }
        }
        mesh.Quad(texture, {Within(rect, part.min), Within(rect, part.max)},
                  {Within(uv, part.min), Within(uv, part.max)}, color);
        return;
    }

    // A fan from the centre round to where the sweep ends, through the corners it passes.
    const float start = OriginAngle(fillOrigin);
    const float turn = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 2 * Pi * _fillAmount;
    std::vector<std::pair<float, Vec2>> rim = {{0.0f, OnSquare(start)},
                                               {sweep, OnSquare(start + turn * sweep)}};
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = Pi * (0.25f + 0.5f * corner);
        // How far into the sweep the corner is met. Adding 4 pi keeps the dividend positive, since
        // fmod keeps its sign. From Top, clockwise, at 0.5 the sweep is pi: the upper right corner
        // comes at pi/4 and the lower right at 3pi/4, while the left ones lie beyond it.
        const float along = std::fmod(turn * (angle - start) + 4 * Pi, 2 * Pi);
        if (along > 0 && along < sweep) rim.emplace_back(along, OnSquare(angle));
    }
    // The end point was added before the corners, and those come in counter-clockwise order, so
    // the fan needs them sorted along the sweep.
    std::ranges::sort(rim, {}, &std::pair<float, Vec2>::first);

    std::vector<Vec2> points{rect.Center()};
    std::vector<Vec2> uvs{uv.Center()};
    for (const auto& [along, square] : rim) {
        const Vec2 fraction = square * 0.5f + 0.5f;
        points.push_back(Within(rect, fraction));
        uvs.push_back(Within(uv, fraction));
    }
    mesh.Fan(texture, points, uvs, color);
}

void Image::CopyTo(Object& copy) const {
    auto& image = copy.Add<Image>();
    CopyGraphicTo(image);
    // `overrideSprite` is left out, so the copy starts by showing `sprite`.
    image.sprite = sprite;
    image.type = type;
    image.preserveAspect = preserveAspect;
    image.fillCenter = fillCenter;
    image.fillMethod = fillMethod;
    image.fillOrigin = fillOrigin;
    image.fillClockwise = fillClockwise;
    image._fillAmount = _fillAmount;
}

void Image::Describe(Fingerprint& print) const {
    print << type << preserveAspect << fillCenter << fillMethod << fillOrigin << fillClockwise
          << _fillAmount;
    if (const Sprite* shown = ActiveSprite()) {
        print << (shown->texture ? shown->texture->GetId() : 0) << shown->rect << shown->border
              << shown->pixelsPerUnit;
    }
}

}  // namespace veil
