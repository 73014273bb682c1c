/*
 * Fills the triangles of a draw list into a picture and measures how much of a block has a given
 * colour. Rasterise goes through the batches in list order and passes their vertices in threes to
 * Triangle, which asks Kept about the mask and Sample about the texture for each covered pixel.
 * There is no depth, so later triangles blend over earlier ones. The picture is the only state,
 * and Coverage just reads it.
 */
#include "Raster.h"

namespace veil::test {

namespace {

// Without a texture the result is white, which leaves the vertex colour unchanged when multiplied.
Color Sample(const Texture* texture, Vec2 uv) {
    if (!texture || texture->Pixels().pixels.empty()) return Colors::White;
    const Picture& pixels = texture->Pixels();
    // Texel centres lie at halves. At width 4, u = 0.5 gives 1.5, an even mix of texels 1 and 2.
    // At u = 0 it gives -0.5, which floor takes to -1 and the clamp below to the edge texel.
    const Vec2 at = uv * Vec2(pixels.width, pixels.height) - 0.5f;
    const glm::ivec2 low(glm::floor(at));
    const Vec2 t = at - Vec2(low);
    const auto texel = [&](int x, int y) {
        return Color::FromBytes(
            pixels.At(Clamp(x, 0, pixels.width - 1), Clamp(y, 0, pixels.height - 1)));
    };
    const auto mix = [](const Color& a, const Color& b, float k) { return a + (b - a) * k; };
    return mix(mix(texel(low.x, low.y), texel(low.x + 1, low.y), t.x),
               mix(texel(low.x, low.y + 1), texel(low.x + 1, low.y + 1), t.x), t.y);
}

// The rectangle is tested first, so the texture is sampled only for points within it.
bool Kept(const std::optional<DrawList::Mask>& mask, Vec2 point) {
    if (!mask) return true;
    if (!mask->screenRect.Contains(point)) return false;
    if (!mask->texture) return true;
    const Vec2 uv = (point - mask->screenRect.min) / mask->screenRect.Size();
    return Sample(mask->texture.get(), uv).a >= 0.5f;
}

// Twice the signed area of a, b, p; the sign tells the side of the line. For (0,0), (4,0), (0,3)
// it is 12.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

void Triangle(const DrawList::Vertex* v, const DrawList::Batch& batch, Picture& picture) {
    const Vec2 a(v[0].position), b(v[1].position), c(v[2].position);
    const float area = Edge(a, b, c);
    // A triangle without area covers nothing, and would divide by zero below.
    if (std::abs(area) < 1e-8f) return;
    // The bounds are cut to the picture, so At gets no pixel outside it.
    const Vec2 low = glm::max(glm::floor(glm::min(a, glm::min(b, c))), Vec2(0));
    const Vec2 high =
        glm::min(glm::ceil(glm::max(a, glm::max(b, c))), Vec2(picture.width, picture.height));
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding,
            // and they add up to 1.
            const float wa = Edge(b, c, p) / area, wb = Edge(c, a, p) / area,
                        wc = Edge(a, b, p) / area;
            // The slack keeps pixel centres that lie on an edge from being lost to rounding.
            if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f || !Kept(batch.mask, p)) continue;
            const Vec2 uv = v[0].uv * wa + v[1].uv * wb + v[2].uv * wc;
            const Color vertex = Color::FromBytes(v[0].color) * wa +
                                 Color::FromBytes(v[1].color) * wb +
                                 Color::FromBytes(v[2].color) * wc;
            const Color source = Sample(batch.texture.get(), uv) * vertex;
            Color32& target = picture.At(x, y);
            const Color below = Color::FromBytes(target);
            const float k = Clamp01(source.a);
            target = Color{below.r + (source.r - below.r) * k, below.g + (source.g - below.g) * k,
                           below.b + (source.b - below.b) * k, 1}
                         .ToBytes();
        }
    }
}

}  // namespace

void Rasterise(const DrawList& list, Picture& picture) {
    for (const DrawList::Batch& batch : list.batches) {
        // Adding to `i` rather than subtracting from the unsigned count keeps a count of 0 from
        // wrapping; one or two leftover vertices are ignored.
        for (std::uint32_t i = 0; i + 2 < batch.vertexCount; i += 3) {
            Triangle(&list.vertices[batch.firstVertex + i], batch, picture);
        }
    }
}

// The block's corners are cut to whole pixels with the far side excluded. It isn't clipped, so it
// must lie within the picture. An empty block gives 0.
float Coverage(const Picture& picture, const Rect& block, const Color& color, float tolerance) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(block.min.y); y < static_cast<int>(block.max.y); ++y) {
        for (int x = static_cast<int>(block.min.x); x < static_cast<int>(block.max.x); ++x) {
            ++all;
            if (ColorDist(Color::FromBytes(picture.At(x, y)), color) <= tolerance) ++near;
        }
    }
    return all ? static_cast<float>(near) / all : 0.0f;
}

}  // namespace veil::test
