#pragma once

#include "engine/scene/Object.h"

namespace veil {

/// A recipe for an object and its descendants. It belongs to no scene, so no search finds it.
class Template {
public:
    /// `fill` gives a new, empty object its components and children.
    Template(std::string name, std::function<void(Object&)> fill)
        : _name(std::move(name)), _fill(std::move(fill)) {}

    /// The copy is built whole before its creation steps run.
    Object& Instantiate(Object* parent = nullptr) const;
    /// The same at a pose in the world.
    Object& Instantiate(const Vec3& position, const Quat& rotation, Object* parent = nullptr) const;
    /// Builds into an existing object, which is how one template extends another.
    void Fill(Object& object) const { _fill(object); }

private:
    std::string _name;
    std::function<void(Object&)> _fill;
};

}  // namespace veil
