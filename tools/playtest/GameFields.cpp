#include "Fields.h"
#include "game/common/GameData.h"
#include "game/common/PlayerRef.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/Ragdoll.h"
#include "engine/scene/Find.h"
#include "engine/scene/Object.h"

namespace veil::playtest {

namespace {

Json Colour(const Color& c) { return Numbers({c.r, c.g, c.b, c.a}); }

/// The body's average paint and the brush colour, once the paint has started.
void PaintFields(Json& answer) {
    auto* paint = FindComponent<VeilskinPaint>();
    if (!paint) return;
    Color body;
    if (paint->TryGetAverageBodyColor(body)) answer["bodyColour"] = Colour(body);
    answer["brush"] = Colour(paint->Brush());
}

/// The player's coins, in the game scene.
void CoinFields(Json& answer) {
    if (World::Current().SceneName() == "SampleScene") answer["coins"] = GameData::Coin();
}

}  // namespace

// The game's fields of `state` and `get`, and "@player", are added here as the game's parts
// arrive.
void RegisterGameFields() {
    AddName("@player", [] { return PlayerRef::Resolve("Player"); });
    AddObjectFields([](Object& object, Json& answer) {
        if (const Ragdoll* ragdoll = object.Get<Ragdoll>()) {
            answer["ragdoll"] = ragdoll->IsRagdolling();
        }
    });
    AddStateFields(PaintFields);
    AddStateFields(CoinFields);
}

}  // namespace veil::playtest
