/*
 * Switches off shadow casting for a whole object tree, given by its root or by name; a null root,
 * or an empty name, leaves everything as it was.
 */
#include "game/round/RoomShadows.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"

namespace veil::RoomShadows {

void DisableCasting(Object* root) {
    if (!root) return;
    for (Renderer* renderer : root->AllInChildren<Renderer>(Include::Inactive)) {
        if (renderer->shadowCasting != Renderer::ShadowCasting::Off) {
            renderer->shadowCasting = Renderer::ShadowCasting::Off;
        }
    }
}

void DisableCasting(std::string_view roomName) {
    if (roomName.empty()) return;
    DisableCasting(FindActive(roomName));
}

}  // namespace veil::RoomShadows
