// Plays many seeded matches in every room and role and prints what the bots did: how often the
// hiding player is caught, bare and painted like its backdrop at the same spots and seeds, in the
// open and behind furniture, how long it lasts, how many hiders the allies find, and the faults
// that must never happen (a hider out of place, a stranded or wandering seeker, one that stands
// firing at the same hider).
//
//     bots_soak [MATCHES] [ROOM]     100 matches of each hiding case and of seeking by default,
//                                    every room
#include <map>
#include <set>

#include <fmt/format.h>

#include "BotMatch.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/BotSeekController.h"
#include "game/bots/HideSpotSearch.h"
#include "game/common/Grounding.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/Bullet.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"

using namespace veil;
using namespace veil::playtest;

namespace {

// Each room first gets a probe match for its name and floor cells, then every seed goes through
// PlayHide in four cases and after that through PlaySeek. Each of those calls builds its own
// BotMatch from the seed, and hands its result back as a HideRun or SeekRun that main adds up.
// What carries over between matches is the SeekerWatch of each mode and the stranded count, both
// passed by reference. SeekerWatch::Look is called from inside the RunUntil callbacks, once per
// call, so its counts are in bot frames. Setting SOAK_VERBOSE in the environment prints details
// along the way.
constexpr float CoverageCell = 20;  ///< World units of the cells that coverage counts.
// The summary in main prints this limit as a literal "10 s", so the two have to change together.
constexpr float FiringLimit = 10;   ///< Seconds one seeker may chase the same hider.

// caught and won can both stay false: that is a match that ran into its time limit before the seek
// mode reached Over.
struct HideRun {
    bool caught = false, won = false;
    float survival = 0;
    bool blindToPaint = false;  ///< The seeker that spotted the player gave its paint no score.
};

struct SeekerWatch {
    std::set<std::pair<int, int>> visited;
    // Counts one for each bot on each frame, not separate exits: three bots outside for 10 frames
    // add 30.
    int outside = 0;
    bool climbed = false;
    int longChases = 0;
    struct Chase {
        const Object* target = nullptr;
        float seconds = 0;
        Vec3 from;
    };
    std::map<int, Chase> chase;  ///< By bot index.

    void Look(const BotMatch& m, const Bounds& room, float floorY) {
        const auto& bots = m.seek->Bots();
        for (std::size_t i = 0; i < bots.size(); ++i) {
            const Object* tf = bots[i].tf;
            if (!tf) continue;
            const Vec3 p = tf->Position();
            // Flooring keeps the cells on both sides of zero apart: x = -5 falls in cell -1 and x
            // = 5 in cell 0, where a plain cast to int would put both in 0. NavCells has to cut
            // its cells the same way for the coverage figure to mean anything.
            visited.insert({FloorToInt(p.x / CoverageCell), FloorToInt(p.z / CoverageCell)});
            if (!room.Contains(p)) ++outside;
            // The pivot is lowered by 7 units times the body's scale before the comparison. At
            // scale 1 with the floor at -8, a pivot at y = 3.5 gives -3.5, which is above -4 and
            // counts as climbed; y = 2.9 gives -4.1 and does not. Once set, the flag stays set for
            // the whole room.
            if (p.y - 7 * tf->WorldScale().y > floorY + 4) climbed = true;
            Chase& c = chase[static_cast<int>(i)];
            const Object* now = nullptr;
            // The target is inferred from where the bot last saw something: a target within 1 unit
            // of that point, height ignored. If several are that close, the last in the list wins.
            // A bot that is not alerted keeps a null target, which ends its chase below.
            if (bots[i].alerted) {
                for (const Ref<Object>& t : m.seek->Targets()) {
                    if (t && HorizDist(t->Position(), bots[i].lastSeen) < 1) now = t;
                }
            }
            // Standing and firing at one hider: alerted on it all along without getting anywhere.
            if (now && now == c.target && HorizDist(p, c.from) < 3) {
                // c.from stays where the chase began, so distance is measured from there and not
                // from the previous frame. A bot creeping along in tiny steps still restarts its
                // count once it is 3 units away.
                c.seconds += Driver::FrameSeconds;
                // The window is one frame wide, so a chase counts when it crosses the limit and
                // not again on every later frame.
                if (c.seconds >= FiringLimit && c.seconds < FiringLimit + Driver::FrameSeconds) {
                    ++longChases;
                    if (std::getenv("SOAK_VERBOSE")) {
                        fmt::print(
                            "   {} stands at ({:.0f} {:.0f} {:.0f}) on {} at ({:.0f} {:.0f} "
                            "{:.0f})\n",
                            tf->name, p.x, p.y, p.z, now->name, now->Position().x,
                            now->Position().y, now->Position().z);
                    }
                }
            } else {
                // The new chase starts at zero seconds from the present place. The target may be
                // null here, and then no time builds up, because the branch above needs a target.
                c = {now, 0, p};
            }
        }
    }
};

/// The drawn extent of the room; empty when it is not there.
Bounds RoomBounds(const std::string& name) {
    Bounds bounds;
    if (Object* room = FindActive(name)) RenderedBounds(*room, bounds);
    return bounds;
}

// Each triangle counts for the one cell that holds its centroid, so a large triangle spanning
// several cells adds just one. Seekers can therefore visit more cells than this returns.
int NavCells() {
    const NavTriangulation mesh = Use<Navigation>().Triangulate();
    std::set<std::pair<int, int>> cells;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 c;
        for (int k = 0; k < 3; ++k)
            c += mesh.vertices[static_cast<std::size_t>(mesh.indices[t + k])];
        c /= 3.0f;
        cells.insert({FloorToInt(c.x / CoverageCell), FloorToInt(c.z / CoverageCell)});
    }
    return static_cast<int>(cells.size());
}

/// What is wrong with where a hider was put; empty when nothing is.
std::string HiderFault(const BotHideController::Bot& bot, const Bounds& room) {
    // The tests run in order and the first that fails names the fault, so a hider adds at most one
    // to the tally. The physics queries come last, after the plain lookups.
    Object* tf = bot.tf;
    if (!tf) return "gone";
    // Pose 0 is what counts as unposed. A bot without an animator skips this test, as one without
    // a skinned renderer skips the tint test.
    if (bot.anim && bot.anim->GetInteger(BotHideController::PoseHash) == 0) return "unposed";
    auto* tag = tf->GetInChildren<BotNameTag>(Include::Inactive);
    if (tag && tag->Tag() && tag->Tag()->ActiveSelf()) return "tagged";
    if (bot.smr) {
        const Material* own = bot.smr->GetMaterial();
        if (own && own->baseColor == Colors::White) return "untinted";
    }
    if (!room.Contains(tf->Position())) return "outside";
    const Bounds body = bot.smr ? bot.smr->WorldBounds() : Bounds::Around(tf->Position(), Vec3(4));
    std::vector<Collider*> touching;
    // Only a small sphere at the middle of the body is tested, so a hider may press its edges
    // against a wall or a sofa and still pass.
    Use<Physics>().OverlapSphere(body.Center(), 0.6f, Layers::DefaultRaycast, touching,
                                 Triggers::Ignore);
    for (Collider* c : touching) {
        // Character controllers and anything below an Animator are left out, or the hider's own
        // colliders and those of a neighbour would be reported as furniture.
        if (!dynamic_cast<CharacterController*>(c) && !c->Owner().GetInParents<Animator>()) {
            if (std::getenv("SOAK_VERBOSE")) {
                const Bounds cb = c->Bounds();
                fmt::print(
                    "   sunk: pose {} pivot ({:.1f} {:.1f} {:.1f}) body ({:.1f} {:.1f} "
                    "{:.1f})-({:.1f} "
                    "{:.1f} {:.1f}) in {} ({:.1f} {:.1f} {:.1f})-({:.1f} {:.1f} {:.1f})\n",
                    bot.anim ? bot.anim->GetInteger(BotHideController::PoseHash) : -1,
                    tf->Position().x, tf->Position().y, tf->Position().z, body.min.x, body.min.y,
                    body.min.z, body.max.x, body.max.y, body.max.z, c->Owner().name, cb.min.x,
                    cb.min.y, cb.min.z, cb.max.x, cb.max.y, cb.max.z);
            }
            return "sunk in " + c->Owner().name;
        }
    }
    // Some walkable place from which no wall stands between the gun and the hider.
    const NavTriangulation mesh = Use<Navigation>().Triangulate();
    std::vector<RayHit> hits;
    // Every seventh vertex is tried to keep the number of casts down: 100 vertices give 15
    // viewpoints. One clear view is enough to pass, and a mesh without vertices ends as
    // unshootable.
    for (std::size_t v = 0; v < mesh.vertices.size(); v += 7) {
        const Vec3 eye = mesh.vertices[v] + Vec3(0, 6, 0);
        const Vec3 to = body.Center() - eye;
        // The ray stops half a unit short of the body's centre, so whatever lies right at the
        // centre does not count as a wall.
        Use<Physics>().RaycastAll(Ray{eye, Normalized(to)}, Length(to) - 0.5f,
                                  Layers::DefaultRaycast, hits);
        const bool walled = std::ranges::any_of(hits, [](const RayHit& h) {
            return Bullet::BlocksShot(h.object) && !Bullet::IsCharacter(h.collider);
        });
        if (!walled) return "";
    }
    return "unshootable";
}

/// Where the hiding player stands in a match: in the open, or behind a piece of furniture as
/// seen from the spawn, as a player would hide.
enum class Spot { Open, Behind };

HideRun PlayHide(std::uint64_t seed, int room, bool painted, Spot where, SeekerWatch& watch,
                 int& stranded) {
    BotMatch m(seed);
    m.Start(room, false);
    // In the open: clear of furniture and well away from the walls.
    const Bounds inner = RoomBounds(m.levels->CurrentRoomName()).Grown(-40);
    std::vector<Vec3> open = m.OpenFloorPoints(6);
    // Where a player gets to in the countdown, away from the spawn that the seekers ring.
    const Vec3 spawn = m.player->Position();
    std::erase_if(open, [&](const Vec3& p) {
        return HorizDist(p, spawn) < 45 || p.x < inner.min.x || p.x > inner.max.x ||
               p.z < inner.min.z || p.z > inner.max.z;
    });
    // The list is cut to this single spot, so the pick below can only take it. A room without hide
    // objects falls back to the open points.
    if (where == Spot::Behind && !m.hide->hideObjects.empty()) {
        const auto& pieces = m.hide->hideObjects;
        // The index comes from the seed and no random state, so the bare and the painted run of a
        // seed choose alike. With 10 pieces, seed 1003 gives index 3.
        Renderer* piece = pieces[(seed * 2654435761u) % pieces.size()];
        open = {HideSpotSearch::HideSpotBehind(*piece, spawn, -8)};
    }
    // If the filter left no point, the player stays at its spawn and is not painted, even in a
    // painted run.
    if (!open.empty()) {
        const Vec3 spot = open[(seed * 2654435761u) % open.size()];
        // The player is set down 4 units above the spot and then lowered by ToFloor. The heading
        // also follows from the seed: 1000 * 37 % 360 is 280 degrees.
        m.PlacePlayer(spot + Vec3(0, 4, 0), static_cast<float>(seed * 37 % 360));
        std::vector<Renderer*> renderers = m.player->AllInChildren<Renderer>();
        Grounding::ToFloor(m.player, renderers);
        // Painting comes after the player has been placed and grounded, so the backdrop colour is
        // asked for at the final position.
        if (painted) m.PaintBody(m.BackdropColor());
    }
    const Bounds bounds = RoomBounds(m.levels->CurrentRoomName()).Grown(2);
    // The 5 extra seconds let the mode reach Over by itself before RunUntil gives up.
    const float limit = m.seek->graceTime + m.seek->roundTime + 5;
    bool reported = false, judged = false;
    HideRun run;
    m.RunUntil(limit, [&] {
        if (m.seek->Spotting() && !judged) {
            // Only the first spotting is judged, on the frame it is noticed, while camo01 still
            // holds the scores of that moment.
            judged = true;
            for (const auto& b : m.seek->Bots()) {
                // The space after the name matters: without it "Bot1" would also match a line
                // about "Bot12".
                const bool spotter = b.tf && m.Logged("SPOTTED by " + b.tf->name + " ") > 0;
                if (spotter && b.camo01 < 0.05f) run.blindToPaint = true;
            }
        }
        if (m.seek->Spotting() && !reported && std::getenv("SOAK_VERBOSE")) {
            reported = true;
            for (const auto& b : m.seek->Bots()) {
                fmt::print(
                    "  at spot: {} dist {:.1f} camo {:.2f} alerted {} sniff {:.2f} heat t={:.1f}\n",
                    b.tf->name, HorizDist(b.tf->Position(), m.player->Position()), b.camo01,
                    b.alerted, b.sniff01, m.seek->roundTime - m.seek->TimeLeft());
            }
        }
        // Only the search itself is watched, so frames of the grace time do not count towards
        // coverage or faults.
        if (m.seek->CurrentState() == BotSeekController::State::Searching) {
            watch.Look(m, bounds, m.seek->FloorY());
        }
        return m.seek->CurrentState() == BotSeekController::State::Over;
    });
    run.caught = m.Logged("[BotSeek] Player was FOUND by") > 0;
    if (std::getenv("SOAK_VERBOSE")) {
        Color body;
        const bool has = m.paint && m.paint->TryGetAverageBodyColor(body);
        fmt::print("seed {} painted {} body {} ({:.2f} {:.2f} {:.2f}) at ({:.0f} {:.0f} {:.0f})\n",
                   seed, painted, has, body.r, body.g, body.b, m.player->Position().x,
                   m.player->Position().y, m.player->Position().z);
        for (const std::string& line : m.TakeLog()) {
            if (line.find("BotSeek") != std::string::npos) fmt::print("   {}\n", line);
        }
        for (const auto& b : m.seek->Bots()) {
            fmt::print("   {} camo {:.2f} at ({:.0f} {:.0f} {:.0f})\n", b.tf->name, b.camo01,
                       b.tf->Position().x, b.tf->Position().y, b.tf->Position().z);
        }
    }
    run.won = !run.caught && m.seek->CurrentState() == BotSeekController::State::Over;
    // The clamp keeps the last frame's overshoot out: in a 120 s round, 30 s left gives 90, and
    // -0.01 left gives 120 and no more.
    run.survival = m.seek->roundTime - std::max(0.0f, m.seek->TimeLeft());
    stranded += m.Logged("deeply stranded");
    return run;
}

struct SeekRun {
    int hiders = 0, found = 0;
    std::vector<std::string> faults;
};

SeekRun PlaySeek(std::uint64_t seed, int room, SeekerWatch& watch, int& stranded) {
    BotMatch m(seed);
    m.Start(room, true);
    const Bounds bounds = RoomBounds(m.levels->CurrentRoomName()).Grown(2);
    m.Run(1);
    SeekRun run;
    for (const auto& bot : m.hide->Bots()) {
        const std::string fault = HiderFault(bot, bounds);
        // The name comes first and the fault after a space; main splits the string at the first
        // space, so this order has to stay.
        if (!fault.empty()) run.faults.push_back(bot.tf->name + " " + fault);
    }
    m.RunUntil(m.hide->hideDelay + 1, [&] { return m.hide->Seeking(); });
    // BotCount drops as hiders are found, so it is read once seeking has begun, and the drop from
    // here to the end is the number found.
    run.hiders = m.hide->BotCount();
    m.RunUntil(m.hide->seekTime + 1, [&] {
        watch.Look(m, bounds, m.seek->FloorY());
        return m.hide->Over();
    });
    run.found = run.hiders - m.hide->BotCount();
    if (std::getenv("SOAK_VERBOSE")) {
        std::map<std::string, int> hits;
        for (const std::string& line : m.TakeLog()) {
            const auto at = line.find("[Bullet] ");
            // The last word of a bullet line serves as the key. The marker itself contains a
            // space, so rfind always finds one.
            if (at != std::string::npos) ++hits[line.substr(line.rfind(' ') + 1)];
        }
        fmt::print("   seed {} bullets hit:", seed);
        for (const auto& [name, count] : hits) fmt::print(" {} x{}", name, count);
        fmt::print("\n");
    }
    stranded += m.Logged("deeply stranded");
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 100;
    std::vector<int> rooms{0, 1, 2};
    if (argc > 2) rooms = {std::atoi(argv[2])};
    for (const int room : rooms) {
        std::string name;
        int cells = 0;
        {
            // The probe lives in its own block so that it is gone before the counted matches
            // start. NavCells takes no match and asks the global Navigation, so it has to run
            // while the probe is alive and started.
            BotMatch probe(1);
            if (room >= probe.levels->Count()) continue;
            probe.Start(room, false);
            name = probe.levels->CurrentRoomName();
            cells = NavCells();
        }
        SeekerWatch hideWatch, seekWatch;
        int stranded = 0;
        struct Tally {
            const char* label;
            Spot where;
            bool painted;
            int caught = 0, won = 0, blind = 0;
            float survival = 0;
        };
        // Each spot and seed is played bare and then painted like its backdrop.
        Tally tallies[] = {{"unpainted in the open", Spot::Open, false},
                           {"painted in the open", Spot::Open, true},
                           {"unpainted behind furniture", Spot::Behind, false},
                           {"painted behind furniture", Spot::Behind, true}};
        for (int i = 0; i < matches; ++i) {
            for (Tally& t : tallies) {
                const HideRun run =
                    PlayHide(1000 + i, room, t.painted, t.where, hideWatch, stranded);
                t.caught += run.caught;
                t.won += run.won;
                t.survival += run.survival;
                t.blind += t.painted && run.blindToPaint;
            }
        }
        int hiders = 0, found = 0, faults = 0, perfect = 0;
        std::map<std::string, int> faultKinds;
        // Seeking seeds start at 5000 and hiding seeds at 1000, so the two ranges stay apart for
        // up to 4,000 matches.
        for (int i = 0; i < matches; ++i) {
            const SeekRun run = PlaySeek(5000 + i, room, seekWatch, stranded);
            hiders += run.hiders;
            found += run.found;
            // A match without hiders also counts as perfect, since 0 equals 0.
            perfect += run.found == run.hiders;
            faults += static_cast<int>(run.faults.size());
            // Drops the bot's name so that equal faults add up: "Ann sunk in Crate" becomes "sunk
            // in Crate". This rests on names without spaces.
            for (const std::string& f : run.faults) ++faultKinds[f.substr(f.find(' ') + 1)];
        }
        fmt::print("room {} ({}):\n", name, room);
        for (const Tally& t : tallies) {
            fmt::print("  hiding, {}: caught {}/{}, mean survival {:.1f} s, won {}", t.label,
                       t.caught, matches, t.survival / static_cast<float>(matches), t.won);
            if (t.painted) {
                fmt::print(", spotted by a seeker that gave the paint no score {}/{}", t.blind,
                           t.caught);
            }
            fmt::print("\n");
        }
        fmt::print("  seeking: allies found {}/{} hiders ({:.0f}%), all found in {}/{} matches\n",
                   found, hiders, hiders ? 100.0 * found / hiders : 0.0, perfect, matches);
        fmt::print("  hider faults: {}", faults);
        for (const auto& [kind, count] : faultKinds) fmt::print(" [{} x{}]", kind, count);
        // Coverage takes the larger of the two modes' cell sets, not their union: 30 and 42 cells
        // print as 42.
        fmt::print(
            "\n  seekers: covered {}/{} floor cells, left the room {} frames, stranded {},"
            " climbed stairs {}, stood on one hider 10 s {} times\n",
            std::max(hideWatch.visited.size(), seekWatch.visited.size()), cells,
            hideWatch.outside + seekWatch.outside, stranded,
            hideWatch.climbed || seekWatch.climbed ? "yes" : "no",
            hideWatch.longChases + seekWatch.longChases);
        // Flushing shows each room's figures as soon as it is done, even when the output goes to a
        // pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}
