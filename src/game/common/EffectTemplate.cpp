/*
 * Loads effect templates and effect materials from JSON. ReadNode turns the whole tree into Node
 * values once, loading models and materials on the way, and Build walks those nodes again for each
 * copy. An absent optional key leaves a default in place, while a value of the wrong kind throws.
 * Both LoadFile functions turn JSON errors into DamagedResource, so the helpers handle none.
 */
#include "game/common/EffectTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"

namespace veil {

namespace {

using Json = nlohmann::json;

/// One object of the tree, read and checked once; every copy is built from it.
struct Node {
    std::string name;
    std::shared_ptr<const Model> model;
    float scale = 1;
    std::optional<Json> particles;  ///< Checked when read, applied to each copy.
    std::shared_ptr<Material> material;
    std::vector<Node> children;
};

// An absent key leaves the field as it was, so the caller's initial value is the default. An
// explicit null is not absence: get throws on it for the numbers and flags read here.
template <class T>
void Read(const Json& json, const char* key, T& field) {
    if (const auto found = json.find(key); found != json.end()) field = found->get<T>();
}

// Takes one number or a pair: 2 gives Range(2) and [1, 3] gives Range(1, 3). A pair that is too
// short throws from at(), and elements past the second are ignored.
void ReadRange(const Json& json, const char* key, ParticleSystem::Range& field) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    if (found->is_number()) {
        field = ParticleSystem::Range(found->get<float>());
    } else {
        field = ParticleSystem::Range(found->at(0).get<float>(), found->at(1).get<float>());
    }
}

void ReadColor(const Json& json, const char* key, Color& field) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    const std::optional<Color> color = Color::FromHex(found->get<std::string>());
    if (!color) throw DamagedResource(fmt::format("'{}' is not a colour", key));
    field = *color;
}

// Matches the text exactly, case included. Only an absent key yields the fallback; an unlisted
// text throws, so a misspelt setting does not quietly become the default.
template <class E>
E ReadChoice(const Json& json, const char* key, E fallback,
             std::initializer_list<std::pair<const char*, E>> names) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    const std::string text = found->get<std::string>();
    for (const auto& [name, value] : names) {
        if (text == name) return value;
    }
    throw DamagedResource(fmt::format("'{}' cannot be '{}'", key, text));
}

// Runs once on a scratch system while loading and once more on the real component of each copy, so
// it must depend on nothing but its two arguments.
void ReadParticles(const Json& json, ParticleSystem& p) {
    Read(json, "duration", p.duration);
    Read(json, "looping", p.looping);
    Read(json, "playOnAwake", p.playOnAwake);
    ReadRange(json, "startDelay", p.startDelay);
    ReadRange(json, "startLifetime", p.startLifetime);
    ReadRange(json, "startSpeed", p.startSpeed);
    ReadRange(json, "startSize", p.startSize);
    ReadRange(json, "startRotation", p.startRotation);
    ReadColor(json, "startColor", p.startColor);
    // The second colour follows the first unless the file names its own, so this line has to stand
    // between the two reads.
    p.startColorB = p.startColor;
    ReadColor(json, "startColorB", p.startColorB);
    Read(json, "gravityModifier", p.gravityModifier);
    Read(json, "drag", p.drag);
    p.simulationSpace = ReadChoice(
        json, "simulationSpace", p.simulationSpace,
        {{"local", ParticleSystem::Space::Local}, {"world", ParticleSystem::Space::World}});
    Read(json, "maxParticles", p.maxParticles);
    Read(json, "rateOverTime", p.rateOverTime);
    if (const auto bursts = json.find("bursts"); bursts != json.end()) {
        for (const Json& burst : *bursts) {
            p.bursts.push_back({burst.at("time").get<float>(), burst.at("count").get<int>()});
        }
    }
    p.shape = ReadChoice(json, "shape", p.shape,
                         {{"point", ParticleSystem::Shape::Point},
                          {"sphere", ParticleSystem::Shape::Sphere},
                          {"hemisphere", ParticleSystem::Shape::Hemisphere},
                          {"cone", ParticleSystem::Shape::Cone}});
    Read(json, "shapeRadius", p.shapeRadius);
    Read(json, "coneAngle", p.coneAngle);
    ReadColor(json, "colorOverLifeStart", p.colorOverLifeStart);
    ReadColor(json, "colorOverLifeEnd", p.colorOverLifeEnd);
    Read(json, "sizeOverLifeStart", p.sizeOverLifeStart);
    Read(json, "sizeOverLifeEnd", p.sizeOverLifeEnd);
}

// Serves both particle materials and material files. Without its key the blend is still set, to
// Transparent, while colour and picture keep what the material already had.
void ReadMaterialInto(const Json& json, Material& material) {
    material.blend = ReadChoice(
        json, "blend", Material::Blend::Transparent,
        {{"alpha", Material::Blend::Transparent}, {"additive", Material::Blend::Additive}});
    ReadColor(json, "color", material.baseColor);
    if (const auto texture = json.find("texture"); texture != json.end()) {
        // A missing picture leaves plain squares, which still show the effect.
        if (auto sprite = LoadResource<Sprite>(texture->get<std::string>())) {
            material.baseMap = sprite->texture;
        }
    }
}

/// Particles are drawn unlit, so that a splash shows its own colour in any light.
std::shared_ptr<Material> ReadMaterial(const Json& json, const std::string& owner) {
    auto material = std::make_shared<Material>(owner);
    material->lit = false;
    ReadMaterialInto(json, *material);
    return material;
}

Node ReadNode(const Json& json) {
    Node node;
    node.name = json.at("name").get<std::string>();
    if (const auto model = json.find("model"); model != json.end()) {
        node.model = LoadResource<Model>(model->get<std::string>());
    }
    Read(json, "scale", node.scale);
    if (const auto particles = json.find("particles"); particles != json.end()) {
        // Filled and thrown away, only to make wrong settings throw during loading. Build runs
        // later, outside LoadFile's try block, where a JSON error would not become a
        // DamagedResource.
        ParticleSystem check;
        ReadParticles(*particles, check);
        node.particles = *particles;
    }
    if (const auto material = json.find("material"); material != json.end()) {
        node.material = ReadMaterial(*material, node.name);
    }
    if (const auto children = json.find("children"); children != json.end()) {
        for (const Json& child : *children) node.children.push_back(ReadNode(child));
    }
    return node;
}

// Sets up an object that the caller has already created and named, then creates its children under
// it and builds them the same way, depth first.
void Build(const Node& node, Object& object) {
    object.SetLocalScale(Vec3(node.scale));
    if (node.model) node.model->Instantiate(&object);
    if (node.particles) {
        auto& particles = object.Add<ParticleSystem>();
        ReadParticles(*node.particles, particles);
        particles.shadowCasting = Renderer::ShadowCasting::Off;
        particles.receiveShadows = false;
        // Each copy gets the same material object, so a change made to it shows in all of them.
        if (node.material) particles.SetSharedMaterial(node.material);
    }
    for (const Node& child : node.children) Build(child, Object::Create(child.name, &object));
}

}  // namespace

std::shared_ptr<EffectMaterial> EffectMaterial::LoadFile(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) throw DamagedResource("it cannot be read");
    try {
        const Json json = Json::parse(*text);
        auto material = std::make_shared<EffectMaterial>(json.at("name").get<std::string>());
        // Without the key the material is lit, unlike the particle materials made by ReadMaterial.
        bool unlit = false;
        Read(json, "unlit", unlit);
        material->lit = !unlit;
        ReadMaterialInto(json, *material);
        return material;
    } catch (const Json::exception& error) {
        throw DamagedResource(error.what());
    }
}

std::shared_ptr<EffectTemplate> EffectTemplate::LoadFile(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) throw DamagedResource("it cannot be read");
    try {
        const Json json = Json::parse(*text);
        // The lambda shares ownership of the tree, which keeps the nodes alive after this function
        // and its JSON are gone.
        auto root = std::make_shared<const Node>(ReadNode(json));
        return std::make_shared<EffectTemplate>(root->name,
                                                [root](Object& object) { Build(*root, object); });
    } catch (const Json::exception& error) {
        throw DamagedResource(error.what());
    }
}

}  // namespace veil
