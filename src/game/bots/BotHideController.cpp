/*
 * Runs the hiders' side of a round as a small state machine stepped once a frame. BeginCountdown
 * resets and shrinks the bots and starts the spot search; when the hide clock runs out BeginSeek
 * completes that search and starts the seek clock, and the round ends in AllFound or TimeUp. Shots
 * change no round state: they only fell a bot, and the next update notices when none is left
 * standing. Result pop-ups and the status line appear only if the player seeks or no game mode
 * manager exists.
 */
#include "game/bots/BotHideController.h"

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotRoom.h"
#include "game/bots/HideSpotSearch.h"
#include "game/common/AudioManager.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/player/Bullet.h"
#include "game/player/Ragdoll.h"
#include "game/round/GameModeManager.h"
#include "game/screens/HideModeResultUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

/// Seconds that a rewarded ad adds to the seek clock.
constexpr float ExtraSeekSeconds = 30;
/// World units: the box of a hider without a skinned mesh, and the lift of its hit point.
constexpr float BareBoxSize = 4;
constexpr float BareHitLift = 6;
constexpr const char* WaitText = "WAIT! Hiders are hiding... ";

std::string WaitLine(int seconds) { return WaitText + std::to_string(seconds) + "s"; }

}  // namespace

BotHideController::BotHideController() : _search(std::make_unique<HideSpotSearch>(*this)) {}
// HideSpotSearch is only forward-declared in the header, so the unique_ptr's destructor has to be
// generated here, where the type is complete.
BotHideController::~BotHideController() = default;

// A bot without a ragdoll stands as long as its root is active, which is why KillHider switches
// such a root off.
bool BotHideController::Bot::Standing() const {
    return tf && tf->Active() && !(ragdoll && ragdoll->IsRagdolling());
}

void BotHideController::OnStart() {
    botMgr = FindComponent<BotManager>();
    gmm = FindComponent<GameModeManager>();
    resultUI = FindComponent<HideModeResultUI>();
    // With a bot manager in the scene the list stays empty here and is filled by SetBots.
    if (!botMgr) ResolveBots();
    RescanRoom();
    PrepareRoom();
    font = UIFont::Default();
    SceneUI::EnsureEventSystem();
    BuildStatusUI();
    timer = hideDelay;
    armed = autoStartIfStandalone && !gmm;
    SetStatusVisible(armed);
    Log::Info("[BotHide] bots={} hideObjects={} armed={}", bots.size(), hideObjects.size(),
              TrueOrFalse(armed));
}

void BotHideController::OnDestroy() {
    if (Navigation* nav = World::Current().Find<Navigation>()) {
        // The handle may name nothing, for instance when no room was found and it is still 0, so
        // it is checked before removal.
        if (nav->Contains(_navInstance)) nav->Remove(_navInstance);
    }
}

void BotHideController::RescanRoom() {
    _search->BuildHideObjects();
    _search->BuildClimbSurfaces();
}

void BotHideController::PrepareRoom() {
    Object* room = BotRoom::Find(roomRootName);
    if (!room) return;
    BotRoom::EnsureColliders(room);
    const BotRoom::Baked baked = BotRoom::BakeNavMesh(*room, _navInstance);
    _navInstance = baked.instance;
    Log::Info("[BotHide] NavMesh baked: sources={} valid={}", baked.sources,
              TrueOrFalse(Use<Navigation>().Contains(_navInstance)));
}

void BotHideController::AuthorUI() {
    if (!font) font = UIFont::Default();
    SceneUI::EnsureEventSystem();
    BuildStatusUI();
}

void BotHideController::BuildStatusUI() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("HideStatusCanvas", created);
    if (created) UiBuild::MakeOverlayCanvas(canvas, 9, {1080, 1920}, 1);
    UiBuild::AcceptPointers(canvas);
    bool textCreated = false;
    Object& line = SceneUI::GetOrCreate("HideStatus", &canvas, textCreated);
    Text& text = line.GetOrAdd<Text>();
    text.font = font;
    text.raycastTarget = false;
    // Size, colour and place are set only on a line created just now, so one already in the scene
    // keeps its styling; the font and the raycast flag are set either way.
    if (textCreated) {
        text.text.clear();
        text.fontSize = 40;
        text.alignment = TextAnchor::UpperCenter;
        text.color = Colors::White;
        text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text.verticalOverflow = Text::VerticalOverflow::Overflow;
        UiBuild::Place(line, {0.5f, 1}, {0, -90}, {800, 60});
    }
    statusCanvas = &canvas;
    statusText = &text;
}

void BotHideController::SetStatus(const std::string& text) {
    if (statusText) statusText->text = text;
}

void BotHideController::SetStatusVisible(bool visible) { SetActive(statusCanvas, visible); }

bool BotHideController::PlayerSeeks() const { return gmm && gmm->PlayerIsSeeker(); }

// Differs from PlayerSeeks only without a game mode manager: this is then true and PlayerSeeks
// false, so a standalone scene shows its status and results but plays no seek sounds.
bool BotHideController::ShowsResults() const { return !gmm || gmm->PlayerIsSeeker(); }

void BotHideController::SetBots(const std::vector<std::string>& names) {
    // Spots are handed out by index into bots, so the search has to stop before ResolveBots
    // rebuilds that list.
    StopRoutines();
    botNames = names;
    triggered = false;
    ResolveBots();
    // A hider carries no gun, so one left under the bot goes at once and the layer that poses the
    // arms for it loses its weight. A negative index means that the animator has no such layer.
    for (Bot& bot : bots) {
        if (Object* gun = bot.tf->FindUnder("BotGun")) gun->DestroyNow();
        if (bot.anim) {
            const int layer = bot.anim->GetLayerIndex("Gun");
            if (layer >= 0) bot.anim->SetLayerWeight(layer, 0);
        }
    }
}

// Names that are not found among the active objects are skipped, so an index here need not match
// botNames: with Bot2 missing, Bot3 sits at index 1.
void BotHideController::ResolveBots() {
    bots.clear();
    for (const std::string& name : botNames) {
        Object* root = FindActive(name);
        if (!root) {
            Log::Warning("[BotHide] '{}' not found.", name);
            continue;
        }
        Bot bot;
        bot.Take(*root);
        bot.originScale = root->LocalScale();
        if (bot.smr) bot.pivotToFeet = root->Position().y - bot.smr->WorldBounds().min.y;
        bots.push_back(std::move(bot));
    }
}

void BotHideController::BeginCountdown() {
    StopRoutines();
    RescanRoom();
    // Has to be set before ResetBots, which shrinks the hiders only while this flag is on.
    scaleBots = true;
    ResetBots();
    // StartHiding returns at once while this is set, so it is cleared for each new round.
    triggered = false;
    armed = true;
    hideCountdown = true;
    seeking = false;
    over = false;
    timer = hideDelay;
    SetStatusVisible(ShowsResults());
    SetStatus(WaitLine(CeilToInt(hideDelay)));
    if (PlayerSeeks()) {
        AudioManager::ResetCountdown();
        AudioManager::PhaseStart();
    }
    StartHiding();
}

void BotHideController::StartHiding() {
    if (triggered) return;
    triggered = true;
    Start(_search->AssignAndHideRoutine());
}

void BotHideController::StopRoutines() {
    StopAllRoutines();
    _search->Cancel();
}

// Stops the routine but, unlike StopRoutines, does not cancel the search, because FinishNow still
// has to complete it.
void BotHideController::FinishHiding() {
    if (!_search->UnderWay()) return;
    StopAllRoutines();
    _search->FinishNow();
}

void BotHideController::ResetBots() {
    if (botMgr) botMgr->SetAllTagsVisible(true);
    for (Bot& bot : bots) {
        if (!bot.tf) continue;
        if (bot.ragdoll) bot.ragdoll->Deactivate();
        // The character controller stays off while the root is scaled and moved, and comes back
        // once size and place are final. The original scale is restored before Shrink, which
        // measures the distance to the feet at full size.
        if (bot.cc) bot.cc->SetEnabled(false);
        bot.tf->SetLocalScale(bot.originScale);
        bot.tf->SetPose(bot.originPos, bot.originRot);
        if (scaleBots) Shrink(bot);
        if (bot.cc) bot.cc->SetEnabled(true);
        bot.Settle();
    }
}

// Scales about the root, then lowers the root so that the feet stay at their height. With the root
// 4 units above the feet and a scale of 0.5, the feet end up 2 below the root, and the root drops
// by 4 * (1 - 0.5) = 2. Without a mesh the distance measured by ResolveBots is used, which is 0 if
// there was no mesh then either.
void BotHideController::Shrink(Bot& bot) {
    if (botScaleInMode1 >= 0.999f) return;
    const float feet =
        bot.smr ? bot.tf->Position().y - bot.smr->WorldBounds().min.y : bot.pivotToFeet;
    bot.tf->SetLocalScale(bot.originScale * botScaleInMode1);
    bot.tf->SetPosition(bot.tf->Position() - Vec3(0, feet * (1 - botScaleInMode1), 0));
}

void BotHideController::OnUpdate(float dt) {
    if (!armed) return;
    if (hideCountdown) {
        timer -= dt;
        const int s = CeilToInt(std::max(0.0f, timer));
        // The line is rewritten only when the whole second changes: 29.2 seconds left reads 30,
        // and 29 appears once the clock is down to 29.
        if (statusText && s != _lastHideSec) {
            SetStatus(WaitLine(s));
            _lastHideSec = s;
        }
        if (timer <= 0) BeginSeek();
        return;
    }
    if (!seeking || over) return;
    // Checked before the clock is advanced, so a last hider felled just before time runs out still
    // counts as a win.
    if (BotCount() <= 0) {
        AllFound();
        return;
    }
    seekTimer -= dt;
    if (PlayerSeeks()) AudioManager::Countdown(seekTimer);
    if (seekTimer <= 0) TimeUp();
}

void BotHideController::BeginSeek() {
    FinishHiding();
    seeking = true;
    over = false;
    hideCountdown = false;
    seekTimer = seekTime;
    // Kept so that the finds can be told later: with 7 hiders at the start and 2 still standing,
    // ShowSeekDefeat reports 5.
    hiderTotal = static_cast<int>(bots.size());
    if (PlayerSeeks()) AudioManager::PhaseSeek();
    SetStatus("");
}

void BotHideController::AllFound() {
    seeking = false;
    over = true;
    SetStatus("");
    if (ShowsResults()) {
        if (resultUI) {
            resultUI->ShowVictorySeek("#1/8", CeilToInt(std::max(0.0f, seekTimer)), hiderTotal);
        } else {
            SetStatus("ALL FOUND!  You win.");
        }
    }
    Log::Info("[BotHide] All hiders found — WIN.");
}

void BotHideController::TimeUp() {
    seeking = false;
    over = true;
    // The last step may have taken the clock below zero; from -0.02 the extra time would come to
    // 29.98 seconds instead of 30.
    seekTimer = 0;
    SetStatus("");
    if (ShowsResults()) {
        if (resultUI) {
            resultUI->ShowTimeUp(Guard(this, [this] { AddSeekTime(); }),
                                 Guard(this, [this] { ShowSeekDefeat(); }));
        } else {
            SetStatus("TIME'S UP!");
        }
    }
    Log::Info("[BotHide] Time's up.");
}

// Returns without a change when no rewarded ad is ready. The round is reopened only inside the
// reward callback, so until then it stays over and the pop-up stays up.
void BotHideController::AddSeekTime() {
    AdMgr* ads = AdMgr::Instance();
    if (!ads || !ads->IsRewardReady()) return;
    ads->OnRewardView(Guard(this,
                            [this] {
                                if (resultUI) resultUI->HideAll();
                                seeking = true;
                                over = false;
                                seekTimer += ExtraSeekSeconds;
                                RootManager::SetNumber(1);
                                Log::Info("[BotHide] +30s — keep hunting!");
                            }),
                      [] {});
}

void BotHideController::ShowSeekDefeat() {
    if (resultUI) resultUI->ShowDefeatSeek("#5/8", 0, hiderTotal - BotCount());
}

void BotHideController::StopMode() {
    StopRoutines();
    // scaleBots is cleared before ResetBots so that the hiders return at full size.
    triggered = armed = hideCountdown = scaleBots = seeking = over = false;
    ResetBots();
    SetStatusVisible(false);
    SetStatus("");
    if (resultUI) resultUI->HideAll();
}

int BotHideController::BotCount() {
    int standing = 0;
    for (Bot& bot : bots) {
        // A ragdoll may join the root after the bot was resolved, so a missing one is looked up
        // again before the bot is judged.
        if (!bot.ragdoll && bot.tf) bot.ragdoll = bot.tf->Get<Ragdoll>();
        if (bot.Standing()) ++standing;
    }
    return standing;
}

int BotHideController::TimerSeconds() const {
    // After the round seeking is false, so the reading falls back to the spent hide timer and
    // gives 0.
    return CeilToInt(std::max(0.0f, seeking ? seekTimer : timer));
}

float BotHideController::TimerFraction() const {
    // The lower bound on the divisor avoids dividing by zero when a duration is set to 0; 45 of 60
    // seconds gives 0.75.
    const float fraction =
        seeking ? seekTimer / std::max(0.01f, seekTime) : timer / std::max(0.01f, hideDelay);
    return Clamp01(fraction);
}

// The cast ends 0.5 units short of the target, so a surface right at the hider does not count as a
// wall: over 10 units only the first 9.5 are tested. Characters never block.
bool BotHideController::WallBetween(const Vec3& a, const Vec3& b) {
    const float length = Distance(a, b);
    if (length < 0.5f) return false;
    for (const RayHit& hit : _rays.CastAll(a, b - a, length - 0.5f)) {
        if (!_rays.IsCharacter(hit.collider) && Bullet::BlocksShot(hit.object)) return true;
    }
    return false;
}

bool BotHideController::TryShootAim(const Vec3& origin, const Vec3& dir, float maxRange,
                                    float aimAssist) {
    if (!seeking || over) return false;
    // A direction of almost no length cannot be normalized, so it counts as a miss.
    if (LengthSquared(dir) < 0.000001f) return false;
    const Vec3 ray = glm::normalize(dir);
    Bot* pick = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Bot& bot : bots) {
        if (!bot.Standing()) continue;
        Bounds box = bot.smr ? bot.smr->WorldBounds()
                             : Bounds::Around(bot.tf->Position(), Vec3(BareBoxSize));
        box = box.Grown(std::max(0.0f, aimAssist));
        if (!box.Intersect(Ray{origin, ray})) continue;
        const Vec3 c = box.Center();
        const float d = Dot(ray, c - origin);
        // d is the distance along the ray to the box centre. It must be over 1 and within range,
        // and at least half the straight distance, which keeps the centre within 60 degrees of the
        // ray: for a centre 10 units away, 4 is refused and 5 passes.
        if (d <= 1 || d > maxRange || d < 0.5f * Distance(origin, c) || d >= best) continue;
        // The rays are cast last, only for a bot that would become the nearest. One behind a wall
        // leaves best untouched, so a farther hider in the open can still be picked.
        if (WallBetween(origin, c)) continue;
        pick = &bot;
        best = d;
    }
    if (!pick) return false;
    KillHider(*pick, ray);
    return true;
}

bool BotHideController::TryShoot(Object* hitGo) {
    if (!seeking || over || !hitGo) return false;
    for (Bot& bot : bots) {
        if (!bot.Standing() || !hitGo->IsUnder(bot.tf)) continue;
        const Camera* camera = Camera::Main();
        // A contact brings no shot direction, so the camera's facing stands in for it, or the
        // bot's own without a camera.
        KillHider(bot, camera ? camera->Owner().Forward() : bot.tf->Forward());
        return true;
    }
    return false;
}

void BotHideController::KillHider(Bot& bot, const Vec3& dir) {
    Object& root = *bot.tf;
    const Vec3 hitPoint =
        bot.smr ? bot.smr->WorldBounds().Center() : root.Position() + Vec3(0, BareHitLift, 0);
    bot.ragdoll = Ragdoll::Trigger(&root, hitPoint, dir, 1, true);
    // Without a ragdoll nothing else would mark the bot as down; switching the root off makes
    // Standing false and lowers the count.
    if (!bot.ragdoll) root.SetActive(false);
    if (botMgr) botMgr->SetTagVisible(&root, false);
    Log::Info("[BotHide] Hider shot: {} ({} left)", root.name, BotCount());
}

void BotHideController::DebugHideAllInstant() {
    for (const auto& [index, spot] : _search->AssignSpots()) _search->TeleportAndHide(index, spot);
    // Keeps StartHiding from launching a second search over these spots; the clocks are left
    // alone.
    triggered = true;
    SetStatus("");
}

}  // namespace veil
