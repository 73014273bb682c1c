// Rays against every triangle of a model, for baked shading and for the checks of a room.
#pragma once

#include <optional>
#include <vector>

#include "bake/model/Model.h"

namespace veil::bake {

class Tracer {
public:
    struct Hit {
        float distance = 0.0f;
        int node = -1;  ///< The node whose mesh was hit.
        Vec3 normal;    ///< Of the triangle's front.
    };

    /// Takes the meshes where the nodes place them.
    explicit Tracer(const Model& model);

    /// The nearest hit within `reach`. With `frontOnly`, triangles seen from behind are passed.
    std::optional<Hit> Nearest(const Ray& ray, float reach, bool frontOnly = false) const;
    /// Whether anything lies within `reach`, from either side.
    bool Blocked(const Ray& ray, float reach) const;

private:
    struct Triangle {
        Vec3 a, ab, ac;
        int node;
    };
    struct Box {
        Vec3 min, max;
        int first = 0;  ///< The first child, or for a leaf the first triangle.
        int count = 0;  ///< Triangles of a leaf; 0 for an inner box.
    };

    void Build(int box, int first, int count);
    template <class OnHit>
    void Walk(const Ray& ray, float& reach, OnHit onHit) const;

    std::vector<Triangle> _triangles;
    std::vector<Box> _boxes;
};

}  // namespace veil::bake
