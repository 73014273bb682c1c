#include "bake/rooms/Rooms.h"

#include <unistd.h>

#include "bake/model/GlbWriter.h"
#include "bake/portrait/Portrait.h"
#include "bake/rooms/Occlusion.h"
#include "bake/rooms/Rules.h"

namespace veil::bake {

namespace fs = std::filesystem;

namespace {

/// Where every room starts its bots, so that the bots can be spawned before a room is chosen.
const char* const BotSpawnFile = "BotSpawns";

Bytes GlbBytes(const Model& model, const std::string& name) {
    // The writer makes files, so the bytes go by way of one.
    const fs::path scratch =
        fs::temp_directory_path() / ("veilskin-" + std::to_string(getpid()) + "-" + name + ".glb");
    WriteGlb(model, scratch);
    Bytes bytes = ReadBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

/// What a room file is, read before it is baked. One that cannot be read counts as a room; its
/// bake will say what is wrong with it.
struct Kind {
    bool backdrop = false;
    bool figures = false;  ///< It poses the characters, so it follows their sources.
};

Kind KindOf(const fs::path& file) {
    try {
        const Entry entry = Entry::Load(file);
        return {entry.Get("backdrop", false), entry.Has("figures")};
    } catch (const SourceError&) {
        return {};
    }
}

}  // namespace

Room BakeRoom(const fs::path& file, const fs::path& source) {
    Library library(source);
    const Entry spawns = Entry::Load(source / "rooms" / (std::string(BotSpawnFile) + ".json"));
    Room room = BuildRoom(Entry::Load(file), spawns["bots"], library);
    room.name = file.stem().string();
    const Tracer tracer(room.model);
    CheckRoom(room, tracer);
    BakeOcclusion(room.model, tracer);
    return room;
}

Picture MapPicture(const Room& room) {
    const Vec3 centre = room.inside.Center();
    const Vec3 size = room.inside.Size();
    const PortraitView view{.from = centre + Vec3(0, size.z * 1.45f, -size.z * 0.9f),
                            .at = centre + Vec3(0, -size.y * 0.3f, size.z * 0.04f),
                            .fieldOfView = 44,
                            .width = 512,
                            .height = 512,
                            .samples = 3};
    // From beyond a wall, what hangs on it is seen from behind, through the wall, and what hangs
    // from the roof hides the floor: leave both out.
    Model model = room.model;
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        const std::optional<Vec4>& front = model.nodes[node].frontPlane;
        const Vec4 plane =
            front ? TransformPlane(model.ModelMatrix(node), *front) : Vec4(0, 0, 0, 1);
        const bool fromBehind = Dot(Vec3(plane), view.from) + plane.w < 0;
        const auto bounds = room.MeshBounds(node);
        const bool overhead = bounds && bounds->min.y > FloorHeight + room.inside.Size().y / 2;
        if (fromBehind || overhead) model.nodes[node].mesh = -1;
    }
    return RenderPortrait(model, view);
}

std::vector<Job> RoomJobs(const fs::path& source) {
    std::vector<Job> jobs;
    for (const fs::path& file : FilesIn(source / "rooms", ".json")) {
        const std::string name = file.stem().string();
        if (name == BotSpawnFile) continue;
        std::vector<fs::path> inputs = {file,
                                        source / "rooms" / (std::string(BotSpawnFile) + ".json"),
                                        source / "props", source / "textures"};
        const Kind kind = KindOf(file);
        if (kind.figures) inputs.push_back(source / "characters");
        if (kind.backdrop) {
            jobs.push_back({inputs, {"Rooms/" + name + ".glb"}, [file, source, name] {
                                return std::vector<Bytes>{
                                    GlbBytes(BakeRoom(file, source).model, name)};
                            }});
            continue;
        }
        jobs.push_back(
            {inputs,
             {"Rooms/" + name + ".glb", "Sprites/Map_" + name + ".png",
              "Sprites/Map_" + name + ".json"},
             [file, source, name] {
                 const Room room = BakeRoom(file, source);
                 const std::string sidecar = "{\"border\": [0, 0, 0, 0], \"density\": 1}\n";
                 return std::vector<Bytes>{GlbBytes(room.model, name), EncodePng(MapPicture(room)),
                                           Bytes(sidecar.begin(), sidecar.end())};
             }});
    }
    return jobs;
}

}  // namespace veil::bake
