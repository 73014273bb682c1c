#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Template.h"

namespace veil {

/// An effect's object tree read from the baked "Templates/<Name>.json": each object's name,
/// particle settings, particle material, model and scale, and its children. Keys that belong to
/// a game component (such as a bullet's) are left to the code that adds that component.
class EffectTemplate : public Template {
public:
    static constexpr const char* FileExtension = ".json";

    using Template::Template;

    /// Damage, such as a missing name or a setting of the wrong kind, is a DamagedResource.
    static std::shared_ptr<EffectTemplate> LoadFile(const std::filesystem::path& file);
};

/// An effect's material read from the baked "Materials/<Name>.json": its colour, picture, blend
/// and whether light plays on it.
class EffectMaterial : public Material {
public:
    static constexpr const char* FileExtension = ".json";

    using Material::Material;

    /// Damage is a DamagedResource.
    static std::shared_ptr<EffectMaterial> LoadFile(const std::filesystem::path& file);
};

}  // namespace veil
