#include "Fields.h"
#include "game/common/GameData.h"
#include "game/common/PlayerRef.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/Ragdoll.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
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

/// What the bots drive in a round: the freeze of a spotted player, the hiders' countdown, both
/// teams' numbers and the other team's clock.
void BotRoundFields(Json& answer) {
    auto* round = FindComponent<GameModeManager>();
    if (!round) return;
    answer["PlayerFrozen"] = round->PlayerFrozen();
    answer["SeekerHideCountdown"] = round->SeekerHideCountdown();
    answer["FugitivesLeft"] = round->FugitivesLeft();
    answer["HuntersLeft"] = round->HuntersLeft();
    answer["TimerSeconds"] = round->TimerSeconds();
}

/// Where the round stands, and the room that it is played in or that the next one will be.
void RoundFields(Json& answer) {
    const auto* round = FindComponent<GameModeManager>();
    if (!round) return;
    answer["RoundActive"] = round->RoundActive();
    answer["PlayerIsSeeker"] = round->PlayerIsSeeker();
    answer["PlayerFrozen"] = round->PlayerFrozen();
    answer["SeekerHideCountdown"] = round->SeekerHideCountdown();
    answer["FugitivesLeft"] = round->FugitivesLeft();
    answer["HuntersLeft"] = round->HuntersLeft();
    answer["TimerSeconds"] = round->TimerSeconds();
    if (const auto* table = FindComponent<LevelManager>())
        answer["room"] = table->CurrentRoomName();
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
    AddStateFields(RoundFields);
    AddStateFields(PaintFields);
    AddStateFields(CoinFields);
    AddStateFields(BotRoundFields);
}

}  // namespace veil::playtest
