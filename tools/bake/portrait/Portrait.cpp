/*
 * Rasterises a model on the CPU, with several samples to a pixel. RenderPortrait passes each
 * node's mesh to Canvas::Draw, which moves its triangles into camera space, cuts them at the near
 * plane, projects them and leaves the nearest surface in each sample. Lighting waits until
 * Develop, so hidden surfaces cost no shading. Samples point at the model's materials, which must
 * therefore stay in place until Develop is done.
 */
#include "bake/portrait/Portrait.h"

#include <array>

namespace veil::bake {
namespace {

constexpr float NearPlane = 0.1f;
constexpr float LightWrap = 0.35f;  ///< How far sunlight creeps round into the shadow.

/// What is blended across a triangle.
struct Corner {
    Vec3 position;  ///< In the camera's space.
    Vec3 normal;    ///< In the model's space.
    Vec2 uv;
    float shade = 1.0f;

    // Clipping and filling blend whole corners with weights that add up to 1, so a new field must
    // go into both operators.
    Corner operator*(float k) const { return {position * k, normal * k, uv * k, shade * k}; }
    Corner operator+(const Corner& o) const {
        return {position + o.position, normal + o.normal, uv + o.uv, shade + o.shade};
    }
};
using Triangle = std::array<Corner, 3>;

/// The nearest surface seen through one sample.
struct Sample {
    float nearness = 0.0f;  ///< One over the depth.
    const Material* material = nullptr;
    Corner surface;
};

Vec3 ToLinear(const Color& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }
Vec3 ToSrgb(const Vec3& c) { return {LinearToSrgb(c.x), LinearToSrgb(c.y), LinearToSrgb(c.z)}; }

Color Albedo(const Material& material, const Vec2& uv) {
    if (!material.texture) return material.color;
    const Picture& texture = *material.texture;
    const auto wrap = [](float t, int size) {
        return std::min(static_cast<int>(Fraction(t) * static_cast<float>(size)), size - 1);
    };
    return material.color *
           Color::FromBytes(texture.At(wrap(uv.x, texture.width), wrap(uv.y, texture.height)));
}

/// Twice the area of (a, b, c), positive when it runs clockwise. Doubles keep shared edges tight.
double Area(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

class Canvas {
public:
    // Fields are initialised in the order of their declaration, and `_focal` and `_samples` read
    // `_size`, which must stay ahead of them. At 512 pixels, 2 samples and 40 degrees, `_focal` is
    // 512 / tan(20 degrees), about 1407.
    explicit Canvas(const PortraitView& view)
        : _view(view),
          _size(view.width * view.samples, view.height * view.samples),
          _facing(LookRotation(view.at - view.from)),
          _focal(0.5 * _size.y / std::tan(0.5 * view.fieldOfView * Deg2Rad)),
          _samples(static_cast<std::size_t>(_size.x) * _size.y) {}

    void Draw(const Mesh& mesh, const Material& material, const Mat4& matrix) {
        const Mat4 toCamera = glm::inverse(Compose(_view.from, _facing, Vec3(1.0f))) * matrix;
        // The inverse transpose keeps normals square to their surface under uneven scaling, where
        // `matrix` itself would tilt them.
        const Mat4 turnNormals = glm::transpose(glm::inverse(matrix));
        for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
            const auto at = [&](int k) { return mesh.positions[mesh.indices[first + k]]; };
            const Vec3 face = Cross(at(1) - at(0), at(2) - at(0));
            Triangle triangle;
            for (int k = 0; k < 3; ++k) {
                const auto i = mesh.indices[first + k];
                const Vec3 normal = mesh.normals.empty() ? face : mesh.normals[i];
                triangle[k] = {TransformPoint(toCamera, at(k)),
                               glm::normalize(TransformVector(turnNormals, normal)),
                               mesh.uvs.empty() ? Vec2{} : mesh.uvs[i],
                               mesh.shade.empty() ? 1.0f : mesh.shade[i]};
            }
            ClipAndFill(triangle, material);
        }
    }

    Picture Develop() const {
        Picture picture(_view.width, _view.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) picture.At(x, y) = Pixel(x, y).ToBytes();
        }
        return picture;
    }

private:
    void ClipAndFill(const Triangle& triangle, const Material& material) {
        // One plane leaves at most four corners: two in front plus two crossings. One in front
        // gives three, and none gives nothing to fill.
        std::array<Corner, 4> kept;
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            const Corner& a = triangle[k];
            const Corner& b = triangle[(k + 1) % 3];
            if (a.position.z >= NearPlane) kept[count++] = a;
            if ((a.position.z >= NearPlane) != (b.position.z >= NearPlane)) {
                // The ends lie on different sides, so the divisor is not zero. From z = 0.3 to z =
                // -0.1, t is -0.2 / -0.4 = 0.5, which lands on 0.1.
                const float t = (NearPlane - a.position.z) / (b.position.z - a.position.z);
                kept[count++] = a * (1.0f - t) + b * t;
            }
        }
        for (int k = 2; k < count; ++k) Fill({kept[0], kept[k - 1], kept[k]}, material);
    }

    glm::dvec2 Project(const Corner& corner) const {
        return glm::dvec2(corner.position) * (_focal / corner.position.z) + glm::dvec2(_size) * 0.5;
    }

    void Fill(const Triangle& t, const Material& material) {
        const glm::dvec2 a = Project(t[0]), b = Project(t[1]), c = Project(t[2]);
        const double area = Area(a, b, c);
        // Drops back faces, and triangles seen edge-on, whose zero area would be a divisor below.
        if (area <= 0.0) return;
        const glm::dvec2 limit(_size);
        const glm::ivec2 low = glm::clamp(glm::min(a, glm::min(b, c)), {}, limit);
        // Exclusive, hence the added 1: a right edge at 7.6 gives 8, so column 7, centred on 7.5,
        // is still visited.
        const glm::ivec2 high = glm::clamp(glm::max(a, glm::max(b, c)) + 1.0, {}, limit);
        const Vec3 depths{t[0].position.z, t[1].position.z, t[2].position.z};
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const glm::dvec2 p{x + 0.5, y + 0.5};
                const glm::dvec3 areas{Area(b, c, p), Area(c, a, p), Area(a, b, p)};
                if (areas.x < 0.0 || areas.y < 0.0 || areas.z < 0.0) continue;
                // Shares of the screen are not shares of the surface under perspective, so each is
                // divided by its corner's depth. Midway on screen between depths 1 and 3, the
                // shares are 0.5 and 0.167, the nearness 0.667 and the weights 0.75 and 0.25.
                const Vec3 shares = Vec3(areas / area) / depths;
                const float nearness = shares.x + shares.y + shares.z;
                Sample& sample = _samples[y * _size.x + x];
                if (nearness <= sample.nearness) continue;
                const Vec3 w = shares / nearness;
                sample = {nearness, &material, t[0] * w.x + t[1] * w.y + t[2] * w.z};
            }
        }
    }

    Color Light(const Material& material, const Corner& surface) const {
        const Vec3 normal = Normalized(surface.normal);
        const Vec3 towardSun = Normalized(_view.towardSun);
        // The camera is the origin of its own space, so a position there is also the ray to it.
        // `_facing` turns that ray into the normals' space, and subtracting it points back at the
        // viewer.
        const Vec3 halfway = Normalized(towardSun - _facing * Normalized(surface.position));
        // Square to the sun this gives 0.35 / 1.35, about 0.26; it reaches 0 at a cosine of -0.35.
        const float sunlit = Clamp01((Dot(normal, towardSun) + LightWrap) / (1.0f + LightWrap));
        const Vec3 light =
            Lerp(_view.ground, _view.sky, normal.y * 0.5f + 0.5f) + _view.sun * sunlit;
        const float gloss = 1.0f - material.roughness;
        const float glint = gloss * gloss * std::pow(Clamp01(Dot(normal, halfway)), 4 + 60 * gloss);
        const Vec3 lit = ToLinear(Albedo(material, surface.uv)) * light + _view.sun * glint;
        // Emission is added after the baked shade, which must not dim it.
        return Color::FromRgb(
            ToSrgb(glm::min(lit * surface.shade + ToLinear(material.emission), 1.0f)));
    }

    /// Weighted by opacity, so that a clear background leaves no fringe.
    Color Pixel(int x, int y) const {
        const int n = _view.samples;
        Vec3 sum;
        float opacity = 0.0f;
        for (int i = 0; i < n * n; ++i) {
            const Sample& sample = _samples[(y * n + i / n) * _size.x + x * n + i % n];
            const Color color =
                sample.material ? Light(*sample.material, sample.surface) : _view.background;
            sum += color.Rgb() * color.a;
            opacity += color.a;
        }
        // Avoids dividing by zero. One sample of alpha 1 among three of alpha 0 keeps its full
        // colour and gives an alpha of 0.25.
        if (opacity == 0.0f) return _view.background;
        return Color::FromRgb(sum / opacity, opacity / static_cast<float>(n * n));
    }

    PortraitView _view;
    glm::ivec2 _size;
    Quat _facing;
    double _focal;  ///< Samples across a unit at a depth of one.
    std::vector<Sample> _samples;
};

}  // namespace

Picture RenderPortrait(const Model& model, const PortraitView& view) {
    Canvas canvas(view);
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        if (model.nodes[node].mesh < 0) continue;
        const Mesh& mesh = model.meshes[model.nodes[node].mesh];
        canvas.Draw(mesh, model.materials[mesh.material], model.ModelMatrix(node));
    }
    return canvas.Develop();
}

}  // namespace veil::bake
