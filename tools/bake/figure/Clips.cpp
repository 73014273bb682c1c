/*
 * Turns a clip's JSON keys into tracks, one for each bone it moves, sampled at the times of the
 * keys. ReadKeys checks and orders the keys, and MakeTracks spreads them over the bones' nodes.
 * For a clip with "ground" or "centre", BuildClip then poses the figure with the clip just made,
 * measures it through BodyBounds and shifts the hips by the result. That last step needs a hips
 * track with positions, which only a whole-body clip has.
 */
#include "bake/figure/Clips.h"

#include <algorithm>
#include <map>

#include "bake/figure/Figure.h"
#include "bake/portrait/Posing.h"

namespace veil::bake {
namespace {

// One moment of the clip. `hips` is an offset from the bound position, and a node missing from
// `turns` was left out of the key.
struct Key {
    float time = 0;
    Vec3 hips;
    std::map<int, Quat> turns;  ///< By node.
};

/// Every name that a key may use, and the node with the mirror flag that it stands for.
std::map<std::string, std::vector<std::pair<int, bool>>> KeyNames(const Model& figure) {
    // "LeftArm" is entered twice: under its own name for the left node, and under "Arm" for the
    // left node plain and the right node mirrored. "RightArm" and "Spine1" stand just for
    // themselves.
    std::map<std::string, std::vector<std::pair<int, bool>>> names;
    for (const std::string& bone : RigBones()) {
        const int node = FindBone(figure, bone);
        names[bone].emplace_back(node, false);
        if (bone.starts_with("Left")) {
            names[bone.substr(4)].emplace_back(node, false);
            names[bone.substr(4)].emplace_back(FindBone(figure, OtherSide(bone)), true);
        }
    }
    return names;
}

Key ReadKey(const Entry& entry, const Model& figure) {
    // A reflection in x keeps a turn about x and reverses those about y and z: (10, 20, 30)
    // becomes (10, -20, -30).
    static const auto mirrored = [](const Vec3& e) { return Vec3(e.x, -e.y, -e.z); };
    const auto names = KeyNames(figure);
    Key key{.time = entry.Get<float>("time"), .hips = entry.Get("hips", Vec3())};
    for (const auto& [name, value] : entry.Members()) {
        if (name == "time" || name == "hips") continue;
        const auto found = names.find(name);
        if (found == names.end()) value.Fail("is not a bone of the rig");
        const Vec3 euler = value.As<Vec3>();
        // If two names in a key reach the same node, such as "Arm" and "LeftArm", the one read
        // later wins.
        for (const auto& [node, mirror] : found->second) {
            key.turns[node] = FromEuler(mirror ? mirrored(euler) : euler);
        }
    }
    return key;
}

std::vector<Key> ReadKeys(const Entry& source, const Model& figure, float length, bool loop) {
    std::vector<Key> keys;
    for (const Entry& entry : source["keys"].Items()) {
        keys.push_back(ReadKey(entry, figure));
        const float time = keys.back().time;
        if (time < 0 || time > length) entry["time"].Fail("must be within the clip's length");
        // The key being checked is already in the list, so the one before it sits at size - 2.
        // Equal times fail too, which keeps the times strictly rising.
        if (keys.size() > 1 && time <= keys[keys.size() - 2].time) {
            entry["time"].Fail("must come after the key before");
        }
    }
    if (keys.empty()) source["keys"].Fail("needs a key");
    // Keys at 0 and 0.5 in a loop of length 1 gain a third at 1 that equals the first. A last key
    // already at the full length is kept as it is, since a second one there would repeat its time.
    if (loop && keys.back().time < length) {
        keys.push_back(keys.front());
        keys.back().time = length;
    }
    return keys;
}

Clip MakeTracks(const std::vector<Key>& keys, const Model& figure, bool wholeBody,
                const std::string& name) {
    std::vector<int> nodes;
    for (const std::string& bone : RigBones()) {
        const int node = FindBone(figure, bone);
        const bool keyed =
            std::ranges::any_of(keys, [&](const Key& k) { return k.turns.contains(node); });
        // A layer tracks a bone if even one key turns it, and leaves the others to the clip it
        // plays over.
        if (wholeBody || keyed) nodes.push_back(node);
    }
    Clip clip{.name = name};
    for (const int node : nodes) {
        Track track{.node = node};
        for (const Key& key : keys) {
            track.times.push_back(key.time);
            const auto turn = key.turns.find(node);
            // Each track gets a rotation for every key, so that times and rotations pair up by
            // index. A bone the key leaves out gets no turn, which is its bind pose.
            track.rotations.push_back(turn == key.turns.end() ? Quat() : turn->second);
        }
        clip.tracks.push_back(std::move(track));
    }
    // Only the hips get positions, and these are absolute: the bound position plus the key's
    // offset.
    if (wholeBody) {
        const int hips = FindBone(figure, "Hips");
        Track& track = *std::ranges::find(clip.tracks, hips, &Track::node);
        for (const Key& key : keys)
            track.positions.push_back(figure.nodes[hips].position + key.hips);
    }
    return clip;
}

}  // namespace

Bounds BodyBounds(const Model& figure, const Clip& clip, float seconds) {
    const Model posed = Posed(figure, clip, seconds);
    // The figure must hold a node "Body" with a mesh, as BuildFigure makes it; the search result
    // is used unchecked.
    const auto body = std::ranges::find(posed.nodes, std::string("Body"), &Node::name);
    return posed.meshes.at(body->mesh).ComputeBounds();
}

ClipInfo BuildClip(const Entry& source, const std::string& name, const Model& figure) {
    source.AllowOnly({"length", "loop", "ground", "centre", "layer", "keys"});
    ClipInfo info{.length = source.Get<float>("length"),
                  .loop = source.Get("loop", false),
                  .layer = source.Get("layer", std::string())};
    if (info.length <= 0) source["length"].Fail("must be above 0");
    const std::vector<Key> keys = ReadKeys(source, figure, info.length, info.loop);
    info.clip = MakeTracks(keys, figure, info.layer.empty(), name);

    const bool ground = source.Get("ground", false), centre = source.Get("centre", false);
    // Must come before the hips are looked up below: a layer may have no hips track, and it has no
    // positions to shift.
    if ((ground || centre) && !info.layer.empty()) {
        source.Fail("\"ground\" and \"centre\" need the whole body, not a layer");
    }
    if (ground || centre) {
        const int hips = FindBone(figure, "Hips");
        Track& track = *std::ranges::find(info.clip.tracks, hips, &Track::node);
        // Each key is set down on its own, which keeps the keys independent of each other.
        std::vector<Vec3> moves;
        for (const float time : track.times) {
            const Bounds body = BodyBounds(figure, info.clip, time);
            Vec3 move;
            // With the floor 7 below the pivot and a lowest point at -6.2, the move is -7 + 6.2 =
            // -0.8, so the body goes down by 0.8.
            if (ground) move.y = -FloorBelowPivot - body.min.y;
            if (centre) move.x = -body.Center().x, move.z = -body.Center().z;
            moves.push_back(move);
        }
        // Times and positions were filled from the same keys, so move k belongs to position k.
        for (std::size_t k = 0; k < moves.size(); ++k) track.positions[k] += moves[k];
    }
    return info;
}

}  // namespace veil::bake
