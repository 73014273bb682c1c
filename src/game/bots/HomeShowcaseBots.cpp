/*
 * Places two posed copies of a bot template beside the player while no round runs and destroys
 * them once one starts. Each update compares the round state with the buddies list: an empty list
 * outside a round spawns, a filled one during a round removes, so the list itself serves as the
 * state. With showOnHome off, neither start nor update does anything.
 */
#include "game/bots/HomeShowcaseBots.h"

#include "game/bots/BotManager.h"
#include "game/bots/BotNameTag.h"
#include "game/common/PlayerRef.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Find.h"

namespace veil {

void HomeShowcaseBots::OnStart() {
    if (!showOnHome) return;
    gmm = FindComponent<GameModeManager>();
    botMgr = FindComponent<BotManager>();
    if (!RoundActive()) SpawnBuddies();
}

void HomeShowcaseBots::OnUpdate(float) {
    if (!showOnHome) return;
    if (RoundActive()) {
        if (!buddies.empty()) RemoveBuddies();
    } else if (buddies.empty()) {
        SpawnBuddies();
    }
}

// Without a game mode manager this is false, so the buddies then stay up.
bool HomeShowcaseBots::RoundActive() const { return gmm && gmm->RoundActive(); }

void HomeShowcaseBots::SpawnBuddies() {
    Object* player = PlayerRef::Resolve(playerName);
    if (!player) return;
    std::shared_ptr<const Template> prefab = botPrefab;
    if (!prefab && botMgr) prefab = botMgr->botPrefab;
    if (!prefab) {
        Log::Warning(
            "[HomeShowcaseBots] No bot prefab — assign 'botPrefab' or BotManager.botPrefab.");
        return;
    }
    // Offset and pose of each buddy, left first: a sideOffset of 10 puts them at -10 and +10 on
    // world x, however the player is turned.
    const struct {
        float offset;
        int pose;
    } sides[] = {{-sideOffset, leftBuddyPose}, {sideOffset, rightBuddyPose}};
    for (const auto& side : sides) {
        const Vec3 at = player->Position() + Vec3(side.offset, 0, depthOffset);
        Object& buddy = prefab->Instantiate(at, player->Rotation(), player->Parent());
        buddy.name = "HomeBuddy" + std::to_string(buddies.size() + 1);
        buddy.SetLocalScale(player->LocalScale());
        if (auto* cc = buddy.Get<CharacterController>()) cc->SetEnabled(false);
        // Inactive children are searched too, as the copy may not be active before SetActive
        // below.
        if (auto* tag = buddy.GetInChildren<BotNameTag>(Include::Inactive)) {
            tag->SetEnabled(false);
            tag->DestroyNow();
        }
        buddy.SetActive(true);
        SetPose(&buddy, side.pose);
        buddies.emplace_back(&buddy);
    }
    SetPose(player, playerPose);
    Log::Info("[HomeShowcaseBots] Spawned {} Home buddy bot(s).", buddies.size());
}

void HomeShowcaseBots::RemoveBuddies() {
    for (const Ref<Object>& buddy : buddies) {
        if (buddy) buddy->Destroy();
    }
    buddies.clear();
    // Undoes the playerPose set by SpawnBuddies.
    SetPose(PlayerRef::Resolve(playerName), 0);
}

void HomeShowcaseBots::SetPose(Object* character, int pose) {
    if (!character) return;
    auto* anim = character->GetInChildren<Animator>(Include::Inactive);
    if (!anim) return;
    anim->SetFloat(SpeedHash, 0);
    // A configured pose of 7 becomes 4, and a negative one 0.
    anim->SetInteger(PoseHash, Clamp(pose, 0, 4));
}

}  // namespace veil
