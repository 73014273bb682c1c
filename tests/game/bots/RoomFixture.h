// Small rooms for the bot tests: solid, coloured boxes under a root, as the room templates make.
#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace veil::testing_rooms {

/// A box drawn in one colour, with a mesh collider, centred at `center`.
inline Object& Box(const std::string& name, Object* parent, const Vec3& center, const Vec3& size,
                   const Color& color = Color{0.3f, 0.6f, 0.2f, 1}, bool collider = true) {
    Object& box = Object::Create(name, parent);
    box.SetPosition(center);
    auto mesh = std::make_shared<Mesh>(Primitives::Cube(size), name);
    box.Add<MeshRenderer>(mesh, std::make_shared<Material>(name, color));
    if (collider) box.Add<MeshCollider>().SetMesh(mesh->SharedGeometry());
    return box;
}

/// A floor slab whose top is at `top`.
inline Object& Floor(Object* parent, float top = -8, float size = 160) {
    return Box("Floor", parent, {0, top - 0.5f, 0}, {size, 1, size}, Color{0.8f, 0.6f, 0.4f, 1});
}

}  // namespace veil::testing_rooms
