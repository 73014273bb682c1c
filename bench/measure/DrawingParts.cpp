#include "DrawingParts.h"

#include <chrono>
#include <optional>

#include <fmt/format.h>

#include "Road.h"
#include "game/screens/SettingsUI.h"
#include "platform/gl/GlDrawing.h"
#include "engine/render/Graphics.h"

namespace veil::measure {

namespace {

using Clock = std::chrono::steady_clock;
using playtest::Driver;

constexpr glm::ivec2 ScreenSize{1280, 720};
constexpr int WarmFrames = 20;
constexpr int TimedFrames = 100;
constexpr const char* Levels[] = {"Low", "Medium", "High"};
/// What each character in view may add to the frame, in milliseconds. High draws four samples a
/// pixel at full scale and keeps figures whole twice as far away: there a figure drawn in one
/// flat colour already costs more than Medium's bound, so High's cost is shown for comparison.
constexpr std::optional<double> MostPerCharacter[] = {0.35, 0.35, std::nullopt};

/// A frame drawn five ways: whole, without the sun's shadow, and without the characters in the
/// screen's view (still casting where they are out of it); then with the screen's view cleared
/// to a colour in place of the sky, with and without the room's static surfaces in it, so that
/// the room's absence does not add the sky behind it; and, to show what each saves, the whole
/// frame with every figure casting its shadow at full detail, with every caster drawn into the
/// map whether or not its shadow reaches the view, with every receiver reading the map whether
/// or not a shadow may fall on it, with the sky drawn behind everything, and with every figure
/// drawn whole however small it looks.
struct Variants {
    Frame whole;
    Frame unshadowed;
    Frame uncrowded;
    Frame cleared;
    Frame roomless;
    Frame fullDetail;
    Frame everyCaster;
    Frame everyReceiver;
    Frame withSky;
    Frame fullBodies;
    int charactersInView = 0;
    std::size_t roomTriangles = 0;  ///< Of the static surfaces in the screen's view.
};

bool IsScreen(const Frame::View& view) { return !view.target; }

/// What the surface draws in the view, or into the shadow map.
std::size_t TriangleCount(const Frame::Surface& surface, bool shadow = false) {
    const Mesh& drawn = shadow && surface.shadowMesh ? *surface.shadowMesh : *surface.mesh;
    return drawn.submeshes[surface.submesh].indexCount / 3;
}

Variants Split(const Frame& frame) {
    Variants variants{frame, frame, frame, frame, frame, frame, frame, frame, frame, frame};
    for (Frame::View& view : variants.unshadowed.views) view.shadow.reset();
    for (Frame::View& view : variants.uncrowded.views) {
        if (!IsScreen(view)) continue;
        // One skinned surface a figure.
        std::vector<std::uint32_t> figures;
        for (const std::uint32_t i : view.surfaces) {
            if (frame.surfaces[i].skinMatrixCount > 0) figures.push_back(i);
        }
        variants.charactersInView = static_cast<int>(figures.size());
        const auto isFigure = [&](std::uint32_t i) { return std::ranges::count(figures, i) > 0; };
        std::erase_if(view.surfaces, isFigure);
        if (view.shadow) std::erase_if(view.shadow->casters, isFigure);
    }
    const auto isStatic = [&](std::uint32_t i) { return frame.surfaces[i].skinMatrixCount == 0; };
    for (Frame* variant : {&variants.cleared, &variants.roomless}) {
        for (Frame::View& view : variant->views) {
            if (!IsScreen(view)) continue;
            view.clear = Frame::View::Clear::Color;
            if (variant == &variants.cleared) {
                for (const std::uint32_t i : view.surfaces) {
                    if (isStatic(i)) variants.roomTriangles += TriangleCount(frame.surfaces[i]);
                }
            } else {
                std::erase_if(view.surfaces, isStatic);
            }
        }
    }
    for (Frame::Surface& surface : variants.fullDetail.surfaces) surface.shadowMesh.reset();
    const std::uint32_t sunMask =
        !frame.lights.empty() && frame.lights[0].directional ? frame.lights[0].cullingMask : 0;
    for (Frame::View& view : variants.everyCaster.views) {
        if (!view.shadow) continue;
        view.shadow->casters.clear();
        for (std::uint32_t i = 0; i < frame.surfaces.size(); ++i) {
            const Frame::Surface& surface = frame.surfaces[i];
            if (surface.castsShadows && surface.layer >= 0 && surface.layer < 32 &&
                (sunMask >> surface.layer) & 1u) {
                view.shadow->casters.push_back(i);
            }
        }
    }
    for (Frame::Surface& surface : variants.everyReceiver.surfaces) surface.shadowed = true;
    // A coarse copy is listed in a view alone, in place of its surface.
    for (Frame::Surface& surface : variants.fullBodies.surfaces) {
        if (!surface.visible && !surface.castsShadows && surface.skinMatrixCount > 0) {
            for (const Frame::Surface& whole : frame.surfaces) {
                if (whole.coarseMesh == surface.mesh || whole.middleMesh == surface.mesh) {
                    surface.mesh = whole.mesh;
                }
            }
        }
    }
    for (Frame::View& view : variants.withSky.views) {
        if (IsScreen(view) && view.clear == Frame::View::Clear::Color && view.backdrop) {
            view.clear = Frame::View::Clear::Sky;
        }
    }
    return variants;
}

/// Milliseconds of one draw, waited for.
struct Draw {
    double wall = 0;
    double processor = 0;  ///< Of all threads.
    /// Of this thread alone: a software rasteriser shades the vertices and sorts the triangles
    /// into tiles here, and the frame cannot take less wall time than that.
    double mainThread = 0;
};

Draw TimeDraw(RenderDevice& device, const Frame& frame) {
    const auto start = Clock::now();
    const double processor = ProcessorMs();
    const double thread = ThreadProcessorMs();
    device.Draw(frame);
    device.ReadPixels({0, 0, 1, 1});
    return {soak::MillisecondsSince(start), ProcessorMs() - processor,
            ThreadProcessorMs() - thread};
}

/// What the screen view's shadow holds, in words.
std::string ShadowContents(const Frame& frame) {
    for (const Frame::View& view : frame.views) {
        if (!IsScreen(view) || !view.shadow) continue;
        std::size_t triangles = 0, skinned = 0;
        for (const std::uint32_t i : view.shadow->casters) {
            const Frame::Surface& s = frame.surfaces[i];
            const std::size_t count = TriangleCount(s, true);
            triangles += count;
            if (s.skinMatrixCount > 0) skinned += count;
        }
        const Mat4& m = view.shadow->viewProjection;
        const auto across = [&](int row) {
            return 2 / std::max(Length(Vec3(m[0][row], m[1][row], m[2][row])), 1e-6f);
        };
        return fmt::format(
            "{} casters, {} triangles ({:.0f}% skinned); a map of {} texels a "
            "side over {:.0f} by {:.0f} units",
            view.shadow->casters.size(), triangles,
            triangles ? 100.0 * double(skinned) / double(triangles) : 0.0, view.shadow->resolution,
            across(0), across(1));
    }
    return "no shadow";
}

struct Timings {
    std::vector<double> whole, wholeProcessor;
    std::vector<double> shadow, shadowProcessor;        ///< Whole less unshadowed, frame by frame.
    std::vector<double> character, characterProcessor;  ///< Whole less uncrowded, a character.
    std::vector<double> room, roomProcessor, roomThread;  ///< Cleared less roomless.
    /// What each saving saves: the frame without it less the whole, frame by frame.
    std::vector<double> detail, detailProcessor, casters, castersProcessor, receivers,
        receiversProcessor, sky, skyProcessor, coarse, coarseProcessor;
};

/// "{wall} ({processor} in processor time)" of the medians.
std::string Saved(const std::vector<double>& wall, const std::vector<double>& processor) {
    return fmt::format("{} ({} in processor time)", Ms(Spread::Of(wall).median),
                       Ms(Spread::Of(processor).median));
}

}  // namespace

void MeasureDrawingParts(std::vector<Row>& rows) {
    Driver driver({.seed = 1, .size = ScreenSize}, gl::InstallGlDrawing);
    World& world = driver.GetWorld();
    Graphics& graphics = world.Use<Graphics>();
    soak::ReachHome(driver);
    soak::SelectRoom(0);
    const std::string room = soak::CurrentRoom();
    for (int level = 0; level < 3; ++level) {
        SettingsUI::ApplyGraphics(level);
        soak::StartRound(driver, false);
        soak::ReachHunt(driver);
        Timings t;
        std::string contents;
        int inView = 0;
        std::size_t roomTriangles = 0;
        for (int i = -WarmFrames; i < TimedFrames; ++i) {
            world.Step(Driver::FrameSeconds);
            const Variants v = Split(graphics.Collect());
            Draw whole, unshadowed, uncrowded, cleared, roomless, fullDetail, everyCaster,
                everyReceiver, withSky, fullBodies;
            // Each goes first in turn, so that none always follows another.
            const std::pair<const Frame*, Draw*> order[] = {{&v.whole, &whole},
                                                            {&v.unshadowed, &unshadowed},
                                                            {&v.uncrowded, &uncrowded},
                                                            {&v.cleared, &cleared},
                                                            {&v.roomless, &roomless},
                                                            {&v.fullDetail, &fullDetail},
                                                            {&v.everyCaster, &everyCaster},
                                                            {&v.everyReceiver, &everyReceiver},
                                                            {&v.withSky, &withSky},
                                                            {&v.fullBodies, &fullBodies}};
            constexpr int count = int(std::size(order));
            for (int k = 0; k < count; ++k) {
                const auto& [frame, into] = order[(i + 10 * count + k) % count];
                *into = TimeDraw(graphics.Device(), *frame);
            }
            if (i < 0) continue;
            contents = ShadowContents(v.whole);
            inView = v.charactersInView;
            roomTriangles = v.roomTriangles;
            t.whole.push_back(whole.wall);
            t.wholeProcessor.push_back(whole.processor);
            t.shadow.push_back(whole.wall - unshadowed.wall);
            t.shadowProcessor.push_back(whole.processor - unshadowed.processor);
            t.room.push_back(cleared.wall - roomless.wall);
            t.roomProcessor.push_back(cleared.processor - roomless.processor);
            t.roomThread.push_back(cleared.mainThread - roomless.mainThread);
            const auto saved = [&](const Draw& without, std::vector<double>& wall,
                                   std::vector<double>& processor) {
                wall.push_back(without.wall - whole.wall);
                processor.push_back(without.processor - whole.processor);
            };
            saved(fullDetail, t.detail, t.detailProcessor);
            saved(everyCaster, t.casters, t.castersProcessor);
            saved(everyReceiver, t.receivers, t.receiversProcessor);
            saved(withSky, t.sky, t.skyProcessor);
            saved(fullBodies, t.coarse, t.coarseProcessor);
            if (v.charactersInView > 0) {
                t.character.push_back((whole.wall - uncrowded.wall) / v.charactersInView);
                t.characterProcessor.push_back((whole.processor - uncrowded.processor) /
                                               v.charactersInView);
            }
        }
        const auto median = [](const std::vector<double>& ms) { return Spread::Of(ms).median; };
        rows.push_back(
            {fmt::format("shadow pass, {}, {} mid-hunt", Levels[level], room),
             fmt::format("{} of a {} frame; in processor time {} of {}; {}", Ms(median(t.shadow)),
                         Ms(median(t.whole)), Ms(median(t.shadowProcessor)),
                         Ms(median(t.wholeProcessor)), contents),
             "", "-"});
        rows.push_back(
            {fmt::format("what each saving saves, {}, {} mid-hunt", Levels[level], room),
             fmt::format("coarse casters {}; leaving out casters whose shadows miss the view {}; "
                         "reading the map only where a shadow may fall {}; leaving out the sky {}; "
                         "coarse figures far away {}",
                         Saved(t.detail, t.detailProcessor), Saved(t.casters, t.castersProcessor),
                         Saved(t.receivers, t.receiversProcessor), Saved(t.sky, t.skyProcessor),
                         Saved(t.coarse, t.coarseProcessor)),
             "", "-"});
        rows.push_back({fmt::format("room shading, {}, {} mid-hunt", Levels[level], room),
                        fmt::format("{} in processor time, {} of it on the main thread ({} in "
                                    "wall time), for the {} triangles of its static surfaces in "
                                    "view",
                                    Ms(median(t.roomProcessor)), Ms(median(t.roomThread)),
                                    Ms(median(t.room)), roomTriangles),
                        "", "-"});
        const double character = median(t.character);
        const std::optional<double> bound = MostPerCharacter[level];
        rows.push_back({fmt::format("each character in view, {}, {} mid-hunt", Levels[level], room),
                        t.character.empty()
                            ? "none in view"
                            : fmt::format("{} ({} in view at the end); in processor time {}",
                                          Ms(character), inView, Ms(median(t.characterProcessor))),
                        bound ? fmt::format("at most {:.2f} ms", *bound) : "",
                        t.character.empty() || !bound ? "-" : Verdict(character <= *bound)});
        soak::GoHome(driver);
    }
}

}  // namespace veil::measure
