/*
 * Runs the seekers' round as a state machine. StartSeeking enters Grace, GraceStep moves on to
 * Searching, and Win or Lose ends in Over, from which Revive returns to Grace; StopMode goes back
 * to Idle. A searching frame runs the clock and takes the bots in turn through walking, detection
 * and looking. Once a bot spots the player, UpdateSpot takes the place of that step until the
 * catch. The senses, patrol and guns are friends that share this controller's state, so a call
 * into them may change the round.
 */
#include "game/bots/BotSeekController.h"

#include <fmt/format.h>

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotLook.h"
#include "game/bots/BotManager.h"
#include "game/bots/SeekerGuns.h"
#include "game/bots/SeekerPatrol.h"
#include "game/bots/SeekerSenses.h"
#include "game/common/AudioManager.h"
#include "game/common/Grounding.h"
#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/Bullet.h"
#include "game/player/CameraController.h"
#include "game/player/Ragdoll.h"
#include "game/player/WallClimber.h"
#include "game/round/GameModeManager.h"
#include "game/screens/HideModeResultUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

constexpr float StaggerSeconds = 0.12f;  ///< Per bot, before its first step.
constexpr float SpotTurnRate = 8;
constexpr float MinSpotDelay = 0.1f;
constexpr float MissedShotGrace = 1.5f;  ///< Seconds after a missed spot shot to the catch.
constexpr float BareBoundsSize = 4;

/// The shortest decimal form of a number of seconds, as a log line shows it.
std::string Seconds(float value) { return fmt::format("{}", value); }

}  // namespace

// The three collaborators are the last members declared, so the other fields are already
// initialised when they receive the reference to this controller.
BotSeekController::BotSeekController()
    : _senses(std::make_unique<SeekerSenses>(*this)),
      _patrol(std::make_unique<SeekerPatrol>(*this)),
      _guns(std::make_unique<SeekerGuns>(*this)) {}

// Defined here because the header only forward-declares the collaborators, and a unique_ptr needs
// the full type to delete its object.
BotSeekController::~BotSeekController() = default;

// Start-up and the round's set-up.

void BotSeekController::OnStart() {
    font = UIFont::Default();
    ResolveBots();
    _patrol->ComputeFloorY();
    ResolvePlayer();
    paint = FindComponent<VeilskinPaint>();
    resultUI = FindComponent<HideModeResultUI>();
    gmm = FindComponent<GameModeManager>();
    botMgr = FindComponent<BotManager>();
    camCtrl = FindComponent<CameraController>();
    if (!bulletPrefab) bulletPrefab = Bullet::LoadTemplate();
    BuildStatusUI();
    SetStatusVisible(false);
}

void BotSeekController::OnDestroy() {
    if (Navigation* nav = World::Current().Find<Navigation>()) {
        // The handle may be 0 or its mesh already gone, so it is checked before removal.
        if (nav->Contains(navInstance)) nav->Remove(navInstance);
    }
}

void BotSeekController::ResolvePlayer() {
    Object* player = PlayerRef::Resolve(playerName);
    playerTf = player;
    // Cleared before the null test, so a failed lookup leaves no renderers of an earlier player
    // behind.
    playerRends.clear();
    if (!player) return;
    for (Renderer* renderer : player->AllInChildren<Renderer>()) playerRends.emplace_back(renderer);
}

void BotSeekController::ResolveBots() {
    bots.clear();
    for (const std::string& name : botNames) {
        Object* root = FindActive(name);
        // Names without an active object are skipped, so an index counts the bots found and not
        // the names. If "Bot2" is missing, "Bot3" gets index 1.
        if (!root) continue;
        SeekBot b;
        b.Take(*root);
        bots.push_back(std::move(b));
    }
}

void BotSeekController::SetBots(const std::vector<std::string>& names) {
    botNames = names;
    ResolveBots();
    _patrol->ComputeFloorY();
}

void BotSeekController::SetTargets(const std::vector<Object*>& list) {
    targets.clear();
    // The remembered ragdolls are keyed by target id and belong to the old list, so they go with
    // it.
    targetRagdoll.clear();
    for (Object* target : list) {
        if (target) targets.emplace_back(target);
    }
}

void BotSeekController::StartSeeking() {
    if (!playerTf) ResolvePlayer();
    if (!paint) paint = FindComponent<VeilskinPaint>();
    // The order matters from here: colliders come first, then the player's scaling, which also
    // stands it on the floor, then the navigation mesh and floor height, and only then ResetBots,
    // which asks the patrol for valid homes.
    _patrol->EnsureColliders();
    if (chasePlayer) ScalePlayerForMode2();
    _patrol->EnsureNavMesh();
    _patrol->ComputeFloorY();
    ResetBots();
    _guns->AttachGunsToSeekers();
    _patrol->BuildSearchPoints();
    // Both lists run parallel to the search points, so they are sized only after those are built.
    // The large negative time puts the last check far in the past, and no point starts out as
    // recently checked.
    checkedAt.assign(searchPoints.size(), -9999);
    claimed.assign(searchPoints.size(), false);
    state = State::Grace;
    graceLeft = graceTime;
    timeLeft = HuntLength();
    SetStatusVisible(chasePlayer);
    SetResult("");
    if (chasePlayer) {
        AudioManager::ResetCountdown();
        AudioManager::PhaseStart();
    }
}

// The status canvas and the start button.

void BotSeekController::AuthorUI() {
    // Authoring may come before OnStart, which otherwise sets the font.
    if (!font) font = UIFont::Default();
    BuildStatusUI();
    SetStatusVisible(false);
}

// Reuses the canvas and lines that already exist. Size, colour and placement are set only on a
// line made here, so authored styling survives, while the font and the raycast flag are set on
// every call.
void BotSeekController::BuildStatusUI() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("SeekStatusCanvas", created);
    canvas.GetOrAdd<Canvas>();
    if (created) UiBuild::MakeOverlayCanvas(canvas, 11, {1080, 1920}, 1);
    UiBuild::AcceptPointers(canvas);
    // The order of the rows counts: the first becomes the status text and the second the result
    // text.
    const struct {
        const char* name;
        int size;
        TextAnchor alignment;
        Vec2 anchor, position, box;
    } rows[] = {
        {"SeekStatus", 40, TextAnchor::UpperCenter, {0.5f, 1}, {0, -150}, {980, 60}},
        {"SeekResult", 72, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 120}, {1000, 320}},
    };
    Text* texts[2] = {};
    for (int i = 0; i < 2; ++i) {
        bool textCreated = false;
        Object& line = SceneUI::GetOrCreate(rows[i].name, &canvas, textCreated);
        Text& text = line.GetOrAdd<Text>();
        text.font = font;
        text.raycastTarget = false;
        if (textCreated) {
            text.text.clear();
            text.fontSize = rows[i].size;
            text.alignment = rows[i].alignment;
            text.color = Colors::White;
            text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
            text.verticalOverflow = Text::VerticalOverflow::Overflow;
            UiBuild::Place(line, rows[i].anchor, rows[i].position, rows[i].box);
        }
        texts[i] = &text;
    }
    statusCanvas = &canvas;
    statusText = texts[0];
    resultText = texts[1];
}

void BotSeekController::SetStatusVisible(bool visible) { SetActive(statusCanvas, visible); }

void BotSeekController::SetStatus(const std::string& text) {
    if (statusText) statusText->text = text;
}

void BotSeekController::SetResult(const std::string& text) {
    if (resultText) resultText->text = text;
}

Object* BotSeekController::ResolveStartButton() {
    if (!startBtnResolved) {
        // Marked before the search, so a miss is remembered too and the scene is not searched
        // again every frame.
        startBtnResolved = true;
        if (!startButtonName.empty()) startBtnGO = FindInScene(startButtonName);
    }
    return startBtnGO;
}

void BotSeekController::SetStartButtonVisible(bool visible) {
    Object* button = ResolveStartButton();
    if (button && button->ActiveSelf() != visible) button->SetActive(visible);
}

void BotSeekController::SkipGrace() {
    RootManager::ShowInterAds_Native();
    // Zeroing the countdown does not change the state; the next GraceStep sees it run out and
    // starts the search. In the allies' role this countdown is not used, so it is left alone.
    if (state == State::Grace && chasePlayer) graceLeft = 0;
}

// The frame.

int BotSeekController::TimerSeconds() const {
    // Rounds up, so 0.2 seconds left still shows 1, and 0 appears only when the time is gone.
    return CeilToInt(std::max(0.0f, state == State::Grace ? graceLeft : timeLeft));
}

float BotSeekController::TimerFraction() const {
    // The lower limit on the divisor keeps a grace time of 0 from dividing by zero. With 2 of 8
    // seconds left the result is 0.25.
    const float fraction = state == State::Grace ? graceLeft / std::max(0.01f, graceTime)
                                                 : timeLeft / std::max(0.01f, roundTime);
    return Clamp01(fraction);
}

// Needs a live player object, since the fallback box is placed around its position; OnUpdate
// checks for one before calling.
Bounds BotSeekController::PlayerBounds() const {
    Bounds bounds;
    if (RenderedBounds(LivePlayerRenderers(), bounds)) return bounds;
    return Bounds::Around(playerTf->Position(), Vec3(BareBoundsSize));
}

std::vector<Renderer*> BotSeekController::LivePlayerRenderers() const {
    std::vector<Renderer*> renderers;
    for (const Ref<Renderer>& renderer : playerRends) {
        if (renderer) renderers.push_back(renderer);
    }
    return renderers;
}

void BotSeekController::OnUpdate(float dt) {
    // Runs before the early return so that the button is also hidden in Idle and Over.
    SetStartButtonVisible(chasePlayer && state == State::Grace);
    if (state == State::Idle || state == State::Over || !playerTf) return;
    // Refreshed before either step, because the spot aims at this box and the ragdoll is pushed at
    // its centre.
    playerBounds = PlayerBounds();
    if (state == State::Grace) {
        GraceStep(dt);
    } else {
        SearchStep(dt);
    }
}

void BotSeekController::GraceStep(float dt) {
    if (chasePlayer) {
        graceLeft -= dt;
        AudioManager::Countdown(graceLeft);
        const int n = CeilToInt(std::max(0.0f, graceLeft));
        // Rewrites the text only when the whole second changes: 7.9 and 7.1 both round up to 8.
        if (statusText && n != _lastGraceSec) {
            SetStatus("HIDE! Seekers search in " + std::to_string(n) + "s");
            _lastGraceSec = n;
        }
        if (graceLeft > 0) return;
    } else if (gmm && gmm->SeekerHideCountdown()) {
        return;
    }
    // The hiders' search may still be under way on a slow device, with hiders in the open.
    if (auto* hiders = FindComponent<BotHideController>()) hiders->FinishHiding();
    state = State::Searching;
    SetStatus("");
    if (chasePlayer) {
        AudioManager::ResetCountdown();
        AudioManager::PhaseSeek();
    }
}

void BotSeekController::SearchStep(float dt) {
    // During a spot the round clock and the other bots' steps are held.
    if (_spotting) {
        UpdateSpot(dt);
        return;
    }
    timeLeft -= dt;
    _searchHeat = _senses->SearchHeat();
    if (chasePlayer) AudioManager::Countdown(timeLeft);
    ReadPlayerColor(dt);
    for (SeekBot& b : bots) {
        // A bot still waiting for its staggered start is neither moved nor allowed to detect.
        if (b.activateTimer > 0) {
            b.activateTimer -= dt;
            if (b.anim) b.anim->SetFloat(SpeedHash, 0);
            continue;
        }
        if (b.fireTimer > 0) b.fireTimer -= dt;
        _patrol->StepBot(b, dt);
        _senses->Detect(b, dt);
        _patrol->UpdateLookTarget(b, dt);
        // If the round ended during this bot's turn, the remaining bots must not be stepped, or
        // they would move again after being stopped.
        if (state == State::Over) return;
    }
    // A spot that began in this frame's loop holds the clock: the catch decides the round.
    if (timeLeft <= 0 && !_spotting) Win();
}

void BotSeekController::ReadPlayerColor(float dt) {
    if (!camoAffectsVision || !paint) return;
    playerColorTimer -= dt;
    if (playerColorTimer > 0) return;
    Color color;
    // A failed reading keeps the last known colour, and the timer below restarts either way.
    if (paint->TryGetAverageBodyColor(color)) playerAvgColor = color;
    playerColorTimer = playerColorRefresh;
}

// The spot, the catch and the end.

void BotSeekController::BeginSpot(SeekBot& bot) {
    // Found by pointer subtraction, so the argument must be an element of the bots list and not a
    // copy. An index is kept because rebuilding the list would leave a pointer dangling;
    // UpdateSpot checks its range.
    _spotBot = static_cast<int>(&bot - bots.data());
    _spotting = true;
    _spotFired = false;
    _spotTimer = 0;
    if (gmm) gmm->SetPlayerFrozen(true);
    if (camCtrl && bot.tf && playerTf) camCtrl->SetSpotView(bot.tf, playerTf);
    SetStatusVisible(false);
    Log::Info("[BotSeek] Player SPOTTED by {} — shot in {}s", bot.tf ? bot.tf->name : "?",
              Seconds(spotShootDelay));
}

void BotSeekController::UpdateSpot(float dt) {
    _spotTimer += dt;
    SeekBot* bot = _spotBot >= 0 && _spotBot < static_cast<int>(bots.size())
                       ? &bots[static_cast<std::size_t>(_spotBot)]
                       : nullptr;
    if (bot && bot->tf && playerTf) {
        if (bot->anim) bot->anim->SetFloat(SpeedHash, 0);
        const Vec3 flat = Flat(playerTf->Position() - bot->tf->Position());
        // Below 0.1 units of distance the direction is too short to normalize reliably, so the bot
        // keeps its facing.
        if (LengthSquared(flat) > 0.01f) {
            // Covers a share of the remaining turn per frame: at 60 frames a second, 8/60 or about
            // 13 percent, so the turn slows as it nears the player.
            bot->tf->SetRotation(Slerp(bot->tf->Rotation(),
                                       LookRotation(glm::normalize(flat), Axis::Up),
                                       SpotTurnRate * dt));
        }
        if (camCtrl) camCtrl->SetSpotView(bot->tf, playerTf);
        if (bot->look) {
            bot->look->LookAt(playerBounds.Center());
            bot->look->AimAt(playerBounds.Center());
        }
    }
    // The flag allows one shot per spot, and the minimum delay holds even when the configured one
    // is 0.
    if (!_spotFired && _spotTimer >= std::max(MinSpotDelay, spotShootDelay)) {
        _spotFired = true;
        if (bot && bot->tf) {
            // Clears the wait left over from an earlier shot before this one is asked for.
            bot->fireTimer = 0;
            _guns->FireAtTarget(*bot, playerTf, true);
        }
    }
    // Catches the player even if the shot did not end the round. With the default delay of 3 this
    // happens at 4.5 seconds. The state test keeps a round that is already over from being lost
    // again.
    if (_spotFired && state == State::Searching && _spotTimer >= spotShootDelay + MissedShotGrace) {
        Lose(bot);
    }
}

// Lose does not call this, so the frozen player and the spot camera last through the caught view
// until ResetBots runs on a revive, a stop or a new round.
void BotSeekController::ClearSpot() {
    _spotBot = -1;
    _spotting = false;
    _spotFired = false;
    _spotTimer = 0;
    if (gmm) gmm->SetPlayerFrozen(false);
    if (camCtrl) camCtrl->ClearSpotView();
}

void BotSeekController::StopAllBots() {
    for (SeekBot& b : bots) {
        if (b.anim) b.anim->SetFloat(SpeedHash, 0);
        if (b.look) b.look->LookForward();
    }
}

// Accepts a null finder, which gives a general name in the message and a push from behind the
// player's own facing reversed.
void BotSeekController::Lose(SeekBot* finder) {
    state = State::Over;
    StopAllBots();
    const std::string name = finder && finder->tf ? finder->tf->name : "a bot";
    Log::Info("[BotSeek] Player was FOUND by {}!", name);
    SetStatus("");
    if (chasePlayer && resultUI) {
        GroundPlayer();
        RagdollPlayer(finder);
        // Saved rounded up for the defeat screen, which opens later from the pop-up.
        _caughtTimeLeft = CeilToInt(std::max(0.0f, timeLeft));
        SetStatusVisible(false);
        // Cancels a pop-up still waiting, so that only one is pending.
        Stop(_caughtRoutine);
        _caughtRoutine = Start(ShowCaughtDelayed());
    } else {
        SetResult("SPOTTED!\nFound by " + name + ".");
    }
}

void BotSeekController::GroundPlayer() {
    // A climbing player may be up on a wall, so the climber brings it down itself; direct
    // grounding serves only when there is no climber.
    if (auto* climber = FindComponent<WallClimber>()) {
        climber->DropToGround();
        return;
    }
    Grounding::ToFloor(playerTf, LivePlayerRenderers());
}

void BotSeekController::RagdollPlayer(SeekBot* finder) {
    if (!playerTf) return;
    if (!playerRagdoll) playerRagdoll = &playerTf->GetOrAdd<Ragdoll>();
    // The push points from the finder to the player, so the body falls away from the finder;
    // without one it falls backwards.
    const Vec3 push = finder && finder->tf ? Flat(playerTf->Position() - finder->tf->Position())
                                           : -Flat(playerTf->Forward());
    playerRagdoll->Activate(playerBounds.Center(), push, 1, false);
}

Routine BotSeekController::ShowCaughtDelayed() {
    co_await WaitSeconds(std::max(0.0f, caughtPopupDelay));
    // The id is cleared once the wait is over, so a later Stop does not name this finished
    // routine.
    _caughtRoutine = 0;
    // Checked again after the wait, because the round may have moved on in the meantime.
    if (state == State::Over && chasePlayer && resultUI) {
        resultUI->ShowCaught(Guard(this, [this] { RevivePlayer(); }),
                             Guard(this, [this] { ShowDefeatFromCaught(); }));
    }
}

void BotSeekController::ShowDefeatFromCaught() {
    if (resultUI) resultUI->ShowDefeat("#5/8", _caughtTimeLeft, 0);
}

void BotSeekController::RevivePlayer() {
    AdMgr* ads = AdMgr::Instance();
    // Without a ready ad nothing changes here. The revive itself runs only from the reward
    // callback.
    if (!ads || !ads->IsRewardReady()) return;
    ads->OnRewardView(Guard(this, [this] { Revive(); }), Guard(this, [this] { RewardFail(); }));
}

void BotSeekController::Revive() {
    if (resultUI) resultUI->HideAll();
    // The ragdoll is taken down before the player is grounded, so that grounding acts on the
    // restored body.
    RestorePlayerRagdoll();
    GroundPlayer();
    ResetBots();
    // No countdown second is negative, so the next GraceStep is sure to write its text.
    _lastGraceSec = -1;
    graceLeft = graceTime;
    state = State::Grace;
    timeLeft = roundTime;
    SetStatusVisible(chasePlayer);
    SetResult("");
    RootManager::SetNumber(1);
    Log::Info("[BotSeek] Player revived — hide again!");
}

void BotSeekController::Win() {
    state = State::Over;
    StopAllBots();
    SetStatus("");
    if (chasePlayer && resultUI) {
        // The result line sits on the status canvas, so the canvas is hidden only when the result
        // screen takes its place.
        SetStatusVisible(false);
        resultUI->ShowVictory("#1/8", RoundToInt(roundTime), 100);
        return;
    }
    SetResult("YOU STAYED HIDDEN!\nYou win.");
}

void BotSeekController::StopMode() {
    state = State::Idle;
    Stop(_caughtRoutine);
    _caughtRoutine = 0;
    // The ragdoll goes first, because RestorePlayer below rescales the body and stands it on the
    // floor.
    RestorePlayerRagdoll();
    ResetBots();
    RestorePlayer();
    SetStatusVisible(false);
    SetStartButtonVisible(false);
    _rays.ClearCharacters();
    SetResult("");
}

void BotSeekController::RestorePlayerRagdoll() {
    // Also picks up a ragdoll on the player that RagdollPlayer did not store.
    if (!playerRagdoll && playerTf) playerRagdoll = playerTf->Get<Ragdoll>();
    if (!playerRagdoll) return;
    playerRagdoll->Teardown();
    playerRagdoll = nullptr;
}

void BotSeekController::ResetBots() {
    ClearSpot();
    const float n = static_cast<float>(std::max<std::size_t>(1, bots.size()));
    for (std::size_t i = 0; i < bots.size(); ++i) {
        SeekBot& b = bots[i];
        if (!b.tf) continue;
        Object& tf = *b.tf;
        if (b.ragdoll) b.ragdoll->Deactivate();
        const Vec3 home = _patrol->ValidRoomHome(b.originPos, static_cast<int>(i));
        // The controller stays off while the bot is moved home, so the new pose is set without it
        // taking part.
        if (b.cc) b.cc->SetEnabled(false);
        tf.SetPose(home, b.originRot);
        if (b.cc) {
            b.cc->SetEnabled(true);
            // Keeps a scale of 0 from dividing by zero below.
            const float s = std::max(0.01f, tf.WorldScale().y);
            // The climb height is in world units and is divided by the bot's scale: 4 becomes 2 at
            // scale 2. The result is held to half a unit under the scaled body height, and never
            // below 0.1.
            b.cc->stepOffset =
                std::max(0.1f, std::min(botClimbStepHeight / s, s * b.cc->height - 0.5f));
        }
        b.Settle();
        // Read after settling, so the progress and idle anchors mark where the bot really stands.
        const Vec3 at = tf.Position();
        b.corners.clear();
        b.ci = 0;
        b.targetIdx = -1;
        b.targetTimer = 0;
        b.targetBudget = 8;
        b.repathTimer = b.scanTimer = b.sightTimer = b.lostTimer = 0;
        b.alerted = false;
        b.sidestepDir = 0;
        b.progressTimer = b.fireTimer = b.vy = b.stuckTimer = b.sidestepTimer = 0;
        b.noProgressTimer = 0;
        // Starts at the largest value so that the first distance measured counts as progress.
        b.bestDist = std::numeric_limits<float>::max();
        b.progressAnchor = at;
        b.camo01 = 0;
        b.investigateTimer = 0;
        b.investigating = false;
        // The first bot starts at once and the fourth after 0.36 seconds.
        b.activateTimer = StaggerSeconds * static_cast<float>(i);
        // Spreads the background checks over one refresh period: four bots at 0.3 seconds begin at
        // 0, 0.075, 0.15 and 0.225.
        b.camoTimer = camoRefresh / n * static_cast<float>(i);
        b.backupTimer = 0;
        b.seenHasVel = false;
        b.seenVel = {};
        b.idleAnchor = at;
        b.idleTimer = b.sniff01 = b.sniffHoldTimer = b.sniffSuppressTimer = b.sniffPathTimer = 0;
        b.sniffHold = b.sniffReachable = false;
        b.poiTimer = b.glanceTimer = 0;
        b.poiPoint = at;
        if (b.look) b.look->LookForward();
    }
}

void BotSeekController::ScalePlayerForMode2() {
    // The flag keeps a second start from saving the already reduced scale as the original.
    if (_playerScaled || !playerTf || playerScaleInMode2 >= 0.999f) return;
    _playerOrigScale = playerTf->LocalScale();
    RescalePlayer(Vec3(playerScaleInMode2));
    _playerScaled = true;
}

void BotSeekController::RestorePlayer() {
    if (!_playerScaled || !playerTf) return;
    RescalePlayer(_playerOrigScale);
    _playerScaled = false;
}

void BotSeekController::RescalePlayer(const Vec3& scale) {
    auto* cc = playerTf->Get<CharacterController>();
    if (cc) cc->SetEnabled(false);
    playerTf->SetLocalScale(scale);
    if (cc) cc->SetEnabled(true);
    // Scaling moves the feet relative to the pivot, so the player has to be stood on the floor
    // again.
    Grounding::ToFloor(playerTf, LivePlayerRenderers());
}

}  // namespace veil
