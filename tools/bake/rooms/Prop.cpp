/*
 * Reads looks and props from JSON and keeps the props and textures already loaded. A prop's parts
 * are shaped one by one and appended to the mesh of the slot they name, so each slot ends as one
 * mesh with one look. The finished prop is then either stripped of its faces to the wall or
 * centred on its footprint. Bad input is reported against the JSON entry at fault.
 */
#include "bake/rooms/Prop.h"

#include "bake/Svg.h"
#include "bake/model/Shapes.h"
#include "bake/model/Solids.h"

namespace veil::bake {
namespace {

/// How steeply a face may turn to the wall before a hanging prop leaves it out.
constexpr float WallFacing = 0.3f;

// Rebuilds the index list without the triangles whose normal leans toward +z, the wall's side.
// Faces square to the wall have z = 0 and stay. The vertices are left alone, so the kept indices
// remain valid.
void DropFacesToWall(Mesh& mesh) {
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 face = Normalized(Cross(mesh.positions[mesh.indices[i + 1]] - a,
                                           mesh.positions[mesh.indices[i + 2]] - a));
        if (face.z > WallFacing) continue;
        kept.insert(kept.end(), mesh.indices.begin() + i, mesh.indices.begin() + i + 3);
    }
    mesh.indices = std::move(kept);
}

void Shift(Mesh& mesh, const Vec3& by) {
    for (Vec3& p : mesh.positions) p += by;
}

}  // namespace

// Text sets the colour alone and keeps the rest of `base`; an object may override any of the five
// fields.
Look ReadLook(const Entry& entry, const Look& base) {
    Look look = base;
    if (entry.IsText()) {
        look.color = entry.As<Color>();
        return look;
    }
    entry.AllowOnly({"color", "texture", "tile", "roughness", "emission"});
    look.color = entry.Get("color", look.color);
    look.texture = entry.Get("texture", look.texture);
    look.tile = entry.Get("tile", look.tile);
    if (look.tile <= 0) entry["tile"].Fail("must be above 0");
    look.roughness = entry.Get("roughness", look.roughness);
    look.emission = entry.Get("emission", look.emission);
    return look;
}

Prop BuildRoomProp(const Entry& file) {
    file.AllowOnly({"slots", "parts", "hangs"});
    Prop prop;
    prop.hangs = file.Get("hangs", false);
    for (const auto& [name, look] : file["slots"].Members()) {
        prop.slots.push_back({name, ReadLook(look), {}});
    }
    for (const Entry& part : file["parts"].Items()) {
        const Entry slotName = part["material"];
        const auto slot =
            std::ranges::find(prop.slots, slotName.As<std::string>(), &Prop::Slot::name);
        if (slot == prop.slots.end()) slotName.Fail("no such slot");
        Append(slot->mesh, BuildShape(part));
    }
    // This comes before the bounds are taken, which start from slot 0 and so need at least one
    // slot.
    std::erase_if(prop.slots, [](const Prop::Slot& slot) { return slot.mesh.indices.empty(); });
    if (prop.slots.empty()) file["parts"].Fail("has no triangles");

    Bounds all = prop.slots[0].mesh.ComputeBounds();
    for (Prop::Slot& slot : prop.slots) {
        if (prop.hangs) DropFacesToWall(slot.mesh);
        all.Enclose(slot.mesh.ComputeBounds());
    }
    // All slots move by the same amount, so the parts stay together: a prop from x = 2 to 6 moves
    // by -4 to span -2 to 2. Height is kept, as y = 0 is the prop's floor. A hanging prop keeps
    // its own origin on the wall.
    if (!prop.hangs) {
        const Vec3 centre = all.Center();
        for (Prop::Slot& slot : prop.slots) Shift(slot.mesh, {-centre.x, 0, -centre.z});
    }
    return prop;
}

// The reference stays valid while the library lives, because adding to a std::map does not move
// its other elements.
const Prop& Library::PropNamed(const Entry& name) {
    const std::string stem = name.As<std::string>();
    if (const auto known = _props.find(stem); known != _props.end()) return known->second;
    const std::filesystem::path file = _source / "props" / (stem + ".json");
    if (!std::filesystem::exists(file)) name.Fail("no prop " + file.string());
    return _props[stem] = BuildRoomProp(Entry::Load(file));
}

// An empty name means no texture and gives null. `where` serves only to point at in the complaint
// about a missing file.
std::shared_ptr<const Picture> Library::Texture(const std::string& name, const Entry& where) {
    if (name.empty()) return nullptr;
    if (const auto known = _textures.find(name); known != _textures.end()) return known->second;
    const std::filesystem::path file = _source / "textures" / (name + ".svg");
    if (!std::filesystem::exists(file)) where.Fail("no texture " + file.string());
    return _textures[name] = std::make_shared<const Picture>(RasteriseSvg(file));
}

}  // namespace veil::bake
