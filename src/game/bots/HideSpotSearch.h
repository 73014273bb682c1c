#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

namespace veil {

class BotHideController;
class MeshCollider;
class Object;
class Renderer;

/// Where the hider bots go: candidate spots behind furniture and on open floor, scored on cover,
/// colour, being out of the player's view and distance, one spread-out spot a bot, now and then a
/// cling to a wall above the floor, and a tint taken from the surfaces around the spot. The bots
/// jump to their spots; the scoring is cut into slices of 4 milliseconds of real time.
class HideSpotSearch {
public:
    /// One spot a bot could take.
    struct Cand {
        Vec3 spot;
        float score = 0;  ///< Higher is better.
        bool taken = false;
    };
    /// Where the player stands and looks from when the search begins, and the bots' height.
    struct View {
        Vec3 pPos;
        Vec3 eye;
        Vec3 fwd{0, 0, 1};
        float botY = -1.1f;
    };
    /// A bot, by its index in the controller's list, and its spot.
    using Pair = std::pair<std::size_t, Vec3>;

    static constexpr double SliceSeconds = 0.004;

    explicit HideSpotSearch(BotHideController& owner) : _c(owner) {}

    void BuildHideObjects();
    void BuildClimbSurfaces();
    /// Scores the furniture over several frames, then places every bot at once.
    Routine AssignAndHideRoutine();
    /// The routine's search has begun and not yet placed the bots.
    bool UnderWay() const { return _pending.has_value(); }
    /// Scores what is left of the search under way in one go and places the bots; nothing when
    /// none is under way.
    void FinishNow();
    /// Drops the search under way, leaving the bots where they are; for when its routine stops.
    void Cancel() { _pending.reset(); }
    /// The same search in one go.
    std::vector<Pair> AssignSpots();

    View TakeView() const;
    Cand ScoreObject(Renderer& o, const View& view);
    static Vec3 HideSpotBehind(const Renderer& obj, const Vec3& playerPos, float botY);
    float ScoreSpot(const Vec3& spot, const Color& camo, const View& view);
    Color ColorBehind(const Vec3& spot, const Vec3& eye);
    void AddGridHideCands(std::vector<Cand>& cands, const View& view);
    std::vector<Pair> AssignFromCands(std::vector<Cand>& cands) const;
    static float MinDistanceTo(const Vec3& p, const std::vector<Vec3>& pts);
    /// A cling spot on one tall surface, on its face toward the player.
    bool TryWallSpot(Renderer& surf, const Vec3& pPos, float botY, Vec3& spot, Quat& rot,
                     Color& camo);
    void TeleportAndHide(std::size_t bot, const Vec3& spot);
    void TeleportAndHideWall(std::size_t bot, const Vec3& spot, const Quat& rot, const Color& camo);
    void Camouflage(std::size_t bot);
    Color SampleContactColor(const Vec3& botPos, Renderer* fallback);
    Color SampleObjectColor(Renderer& obj, const Vec3& botPos);
    static MeshCollider* EnsureObjCollider(Renderer& obj);
    /// Walks a bot to its spot instead of jumping; nothing starts it.
    Routine HideBot(std::size_t bot, Vec3 spot);

private:
    /// The routine's search: what it saw when it began, and how far its scoring has come.
    struct Pending {
        View view;
        /// A copy: the list is rebuilt only by a new countdown, which ends the search first.
        std::vector<Ref<Renderer>> pieces;
        std::size_t next = 0;
        std::vector<Cand> cands;
    };

    /// Scores the pieces from `next` on into `cands`. With a slice of real-clock seconds, stops
    /// after the first piece that ends past it and answers true; false once all are scored.
    bool ScorePieces(const std::vector<Ref<Renderer>>& pieces, std::size_t& next, const View& view,
                     std::vector<Cand>& cands, std::optional<double> slice);
    std::vector<Pair> Finish(std::vector<Cand>& cands, const View& view);
    void Place(const std::vector<Pair>& pairs, const View& view);
    void Tint(std::size_t bot, const Color& color);

    BotHideController& _c;
    std::optional<Pending> _pending;
};

}  // namespace veil
