#pragma once

#include "game/bots/BotSeekController.h"

namespace veil {

/// What a seeker notices each frame: the hiding player in its sight cone, hider bots in sight,
/// and close targets it cannot see. The player's paint counts through a camouflage score, the
/// match of the body's average colour with the surface behind it along the bot's line of sight;
/// the better the match, the shorter the bot's sight and the slower its close sense. A search
/// heat that grows with the hunt wears the camouflage down, so a good hider is found in the end.
class SeekerSenses {
public:
    using SeekBot = BotSeekController::SeekBot;

    explicit SeekerSenses(BotSeekController& owner) : _c(owner) {}

    void Detect(SeekBot& b, float dt);
    bool CanSee(SeekBot& b, float dt);
    Object* NearestVisibleHiderBot(SeekBot& b);
    Object* ProximitySniff(SeekBot& b, float dt, bool& isPlayer, bool& sniffed);
    Object* NearestSniffTarget(SeekBot& b, float dt, bool& isPlayer);
    bool SniffBarrierOK(SeekBot& b, const Vec3& targetCenter);
    bool SniffReachable(const Vec3& from, const Vec3& target);
    bool TargetIsCorpse(Object* t);
    static Vec3 HiderAimPoint(Object& t);
    float SearchHeat() const;
    float ComputeCamo01(const Vec3& eye);
    Color ColorBehindPlayer(const Vec3& eye);
    static Vec3 Eye(const SeekBot& b);
    /// The nearest drawn surface that lies behind a body looked at along `dir`, within `length`
    /// of a start just past the body; when that start is outside the room, the wall the body
    /// leans on. The hit lives in the buffer of `rays`.
    static const RayHit* BackgroundHit(BotRays& rays, const Bounds& body, const Vec3& dir,
                                       float length);
    /// The camouflage after the heat has worn it, 0..1.
    float EffectiveCamo(const SeekBot& b) const;

private:
    BotSeekController& _c;
};

}  // namespace veil
