/*
 * Readies a room for bots by making its drawn pieces solid, baking a navigation mesh from it and
 * picking out furniture by size and name. Colliders and ramps have to be in place before the bake,
 * which collects its sources from the room as it then stands.
 */
#include "game/bots/BotRoom.h"

#include "game/common/StairRampBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"

namespace veil::BotRoom {

namespace {

/// The bots' agent, in world units and degrees.
NavBuildSettings AgentSettings() {
    NavBuildSettings settings;
    settings.agentRadius = 2.5f;
    settings.agentHeight = 12;
    settings.agentClimb = 4;
    settings.agentMaxSlope = 45;
    return settings;
}

/// World units the baked box reaches past the room's drawn bounds, across both sides.
constexpr float BakeMargin = 12;

}  // namespace

Object* Find(const std::string& name) { return FindActive(name); }

void EnsureColliders(Object* room) {
    if (!room) return;
    for (MeshRenderer* renderer : room->AllInChildren<MeshRenderer>()) {
        Object& piece = renderer->Owner();
        // A piece that already has a collider is left alone, so a repeated call does not add a
        // second one.
        if (piece.Get<Collider>()) continue;
        const std::shared_ptr<Mesh>& mesh = renderer->mesh;
        if (!mesh || !mesh->readable || mesh->VertexCount() == 0) continue;
        piece.Add<MeshCollider>().SetMesh(mesh->SharedGeometry());
    }
    StairRampBuilder::EnsureRampsForRoom(room);
}

bool NamedOut(const std::string& name) {
    for (const char* word :
         {"Wall", "Floor", "Ceil", "Wallpaper", "Window", "Door", "Rug", "Cards"}) {
        // Matches part of the name and minds the case: "DoorFrame" is ruled out, "door" is not.
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

float Footprint(const Bounds& bounds) {
    const Vec3 size = bounds.Size();
    return std::max(size.x, size.z);
}

bool IsFurniture(const Renderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    const float footprint = Footprint(bounds);
    // Both ends of the footprint range count. A piece 3 by 10 on the floor has a footprint of 10
    // and passes if it is at least 3 high and its name is allowed.
    return footprint >= FurnitureMinFootprint && footprint <= FurnitureMaxFootprint &&
           bounds.Size().y >= FurnitureMinHeight && !NamedOut(renderer.Owner().name);
}

Baked BakeNavMesh(Object& room, NavInstance previous) {
    Bounds bounds = Bounds::Around(room.Position(), Vec3(1));
    RenderedBounds(room, bounds);
    bounds = bounds.Grown(BakeMargin);
    const std::vector<NavSource> sources = Navigation::CollectSources(&room);
    Navigation& nav = Use<Navigation>();
    // The old mesh goes before the new one is built, so a failed build leaves neither in place and
    // returns the handle 0.
    if (nav.Contains(previous)) nav.Remove(previous);
    Baked baked;
    baked.sources = sources.size();
    if (auto data = Navigation::Build(AgentSettings(), sources, bounds)) {
        baked.instance = nav.Add(std::move(data));
    }
    return baked;
}

}  // namespace veil::BotRoom
