// The baked bullet and its trail, shared by every gun.
#include <nlohmann/json.hpp>

#include "game/common/EffectTemplate.h"
#include "game/player/Bullet.h"
#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

/// The settings baked beside the bullet's model, which the effect tree leaves to the bullet.
struct Settings {
    // The zeros and false are what remains for any setting the file does not supply.
    float speed = 0, maxLife = 0, radius = 0;
    bool passThroughProps = false;
};

// Reads the JSON file that shares the resource's path, so "Templates/Bullet" becomes
// "Templates/Bullet.json" in the asset folder. Every early return hands back the defaults.
Settings ReadSettings(const std::string& resource) {
    Settings settings;
    const auto text = ReadFile(World::Current().AssetFolder() / (resource + ".json"));
    if (!text) return settings;
    // The last argument turns off parse exceptions. Malformed text then yields a discarded value,
    // which fails the is_object test below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("bullet")) return settings;
    const nlohmann::json& bullet = json["bullet"];
    // value() returns its second argument when the key is absent, so a partial "bullet" object is
    // accepted.
    settings.speed = bullet.value("speed", 0.0f);
    settings.maxLife = bullet.value("maxLife", 0.0f);
    settings.radius = bullet.value("radius", 0.0f);
    settings.passThroughProps = bullet.value("passThroughProps", false);
    return settings;
}

}  // namespace

std::shared_ptr<const Template> Bullet::LoadTemplate() {
    Resources& resources = Use<Resources>();
    // Define registers the maker under the name that Load asks for below, so it has to come first.
    resources.Define<Template>("Bullet", []() -> std::shared_ptr<Template> {
        constexpr const char* Baked = "Templates/Bullet";
        std::shared_ptr<const EffectTemplate> effect = LoadResource<EffectTemplate>(Baked);
        if (!effect) return nullptr;
        const Settings settings = ReadSettings(Baked);
        // The lambda holds both captures by value: the shared pointer keeps the effect alive as
        // long as the template, and the settings file is not read again for each object filled.
        return std::make_shared<Template>("Bullet", [effect, settings](Object& object) {
            effect->Fill(object);
            // The settings are written after Fill, so they have the last word on the Bullet,
            // whether it was already there or is added here.
            Bullet& bullet = object.GetOrAdd<Bullet>();
            bullet.speed = settings.speed;
            bullet.maxLife = settings.maxLife;
            bullet.radius = settings.radius;
            bullet.passThroughProps = settings.passThroughProps;
        });
    });
    return resources.Load<Template>("Bullet");
}

std::shared_ptr<Material> Bullet::TrailMaterial() {
    Resources& resources = Use<Resources>();
    resources.Define<Material>("BulletTrail", []() -> std::shared_ptr<Material> {
        // The effect material is handed on as a plain Material, so callers do not depend on its
        // concrete type.
        return LoadResource<EffectMaterial>("Materials/BulletTrail");
    });
    return resources.Load<Material>("BulletTrail");
}

}  // namespace veil
