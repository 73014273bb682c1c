// Furniture and fittings described in JSON, built from rounded shapes.
//
// A prop file holds "slots", each a named look ({"color", "texture", "tile", "roughness",
// "emission"}), and "parts", each a shape (see Shapes.h) whose "material" names its slot. Its
// floor is y = 0 and its front faces -z. With "hangs": true it belongs on a wall: its back is
// z = 0, and every face turned to the wall is left out, so that the wall stays see-through from
// outside.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bake/Source.h"
#include "bake/model/Model.h"

namespace veil::bake {

/// How a surface looks. The texture repeats every `tile` units of length.
struct Look {
    Color color = Colors::Grey;
    std::string texture;  ///< A file stem under textures/; empty for none.
    float tile = 8.0f;
    float roughness = 0.8f;
    Color emission = Colors::Black;
};

/// Reads a colour ("#RRGGBB") or a look object; what it leaves out stays as in `base`.
Look ReadLook(const Entry& entry, const Look& base = {});

struct Prop {
    struct Slot {
        std::string name;
        Look look;
        Mesh mesh;  ///< Texture coordinates still in units of length.
    };
    std::vector<Slot> slots;  ///< In the order of the file; those without parts are left out.
    bool hangs = false;
};

/// Shapes with no parts in a slot are dropped. A standing prop is moved so that its footprint is
/// centred on x = z = 0.
Prop BuildRoomProp(const Entry& file);

/// The props and textures of one bake, each read once.
class Library {
public:
    explicit Library(std::filesystem::path source) : _source(std::move(source)) {}

    const std::filesystem::path& Source() const { return _source; }
    const Prop& PropNamed(const Entry& name);
    std::shared_ptr<const Picture> Texture(const std::string& name, const Entry& where);

private:
    std::filesystem::path _source;
    std::map<std::string, Prop> _props;
    std::map<std::string, std::shared_ptr<const Picture>> _textures;
};

}  // namespace veil::bake
