#include "Fields.h"
#include "game/common/PlayerRef.h"
#include "game/player/Ragdoll.h"
#include "engine/scene/Object.h"

namespace veil::playtest {

// The game's fields of `state` and `get`, and "@player", are added here as the game's parts
// arrive.
void RegisterGameFields() {
    AddName("@player", [] { return PlayerRef::Resolve("Player"); });
    AddObjectFields([](Object& object, Json& answer) {
        if (const Ragdoll* ragdoll = object.Get<Ragdoll>()) {
            answer["ragdoll"] = ragdoll->IsRagdolling();
        }
    });
}

}  // namespace veil::playtest
