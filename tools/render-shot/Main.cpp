// render-shot: draws a scene off screen and writes it as a PNG.
#include <chrono>

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <sys/resource.h>

#include "DemoScene.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/gl/OffscreenContext.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

using namespace veil;

namespace {

/// Processor time of every thread of the process, the driver's included.
double ProcessorMs() {
    // Adds time spent in the program and in the system on its behalf. Threads that run side by
    // side all count, so the sum can exceed the time that passed.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws a scene off screen and writes it as a PNG."};
    std::string out = "shot.png";
    std::string model;
    int width = 1280, height = 720, level = 2;
    float seconds = 1.5f, yaw = 30, pitch = 15;
    int timedFrames = 0;
    int forcedSamples = 0;
    std::vector<float> eye, look;
    std::vector<std::string> parameters;
    float forcedScale = 0;
    app.add_option("--out", out, "The PNG to write");
    app.add_option("--model", model, "A .glb file to look at instead of the demo scene");
    app.add_option("--width", width)->check(CLI::Range(16, 8192));
    app.add_option("--height", height)->check(CLI::Range(16, 8192));
    app.add_option("--level", level, "Graphics level: 0 low, 1 medium, 2 high")
        ->check(CLI::Range(0, 2));
    app.add_option("--seconds", seconds, "How long the scene runs before the shot");
    app.add_option("--yaw", yaw, "Degrees round the model");
    app.add_option("--pitch", pitch, "Degrees above the model");
    app.add_option("--time", timedFrames, "Draws this many more frames and tells their median");
    app.add_option("--samples", forcedSamples, "MSAA samples in place of the level's");
    app.add_option("--scale", forcedScale, "Render scale in place of the level's");
    app.add_option("--eye", eye, "Where the camera stands, x y z")->expected(3);
    app.add_option("--look", look, "What the camera looks at, x y z")->expected(3);
    app.add_option("--param", parameters, "An animator parameter for the model, NAME=VALUE");
    // Returns from main by itself after --help or a bad option.
    CLI11_PARSE(app, argc, argv);
    std::optional<std::pair<Vec3, Vec3>> view;
    // Takes both --eye and --look; with one alone the model is framed by yaw and pitch. The demo
    // scene uses none of these.
    if (eye.size() == 3 && look.size() == 3) {
        view = std::pair(Vec3(eye[0], eye[1], eye[2]), Vec3(look[0], look[1], look[2]));
    }

    std::string whyNot;
    // Declared before the world so that it is destroyed after it: the world's device needs a live
    // context to the end.
    const auto context = OffscreenContext::Open({width, height}, &whyNot);
    if (!context) {
        fmt::print(stderr, "render-shot: {}\n", whyNot);
        return 1;
    }
    try {
        World world(World::Settings{.screenSize = {width, height}});
        auto& quality = world.Use<QualitySettings>();
        // These tables are indexed by level, which the option's range check keeps within 0 to 2.
        const float shadowDistance[] = {50, 100, 150};
        const float renderScale[] = {0.6f, 0.85f, 1};
        const int samples[] = {1, 2, 4};
        quality.shadows = level == 0 ? QualitySettings::ShadowQuality::HardOnly
                                     : QualitySettings::ShadowQuality::All;
        quality.globalTextureMipmapLimit = 2 - level;
        quality.pixelLightCount = level == 0 ? 1 : level == 1 ? 2 : 4;
        quality.renderPipeline->shadowDistance = shadowDistance[level];
        quality.renderPipeline->renderScale = renderScale[level];
        quality.renderPipeline->msaaSampleCount = samples[level];
        // Comes after the level's values so as to replace them; 0, the default, leaves them.
        if (forcedSamples > 0) quality.renderPipeline->msaaSampleCount = forcedSamples;
        if (forcedScale > 0) quality.renderPipeline->renderScale = forcedScale;
        Graphics& graphics = world.Use<Graphics>();
        graphics.SetDevice(std::make_unique<GlRenderDevice>());
        // The run before the shot then steps the scene without drawing it, and pictures are made
        // by DrawNow alone.
        graphics.drawEachFrame = false;
        // Captures by reference, which holds because the scene is built by LoadSceneNow while
        // these locals still live.
        world.DefineScene("Shot", [&] {
            if (model.empty()) {
                BuildDemoScene();
            } else {
                BuildModelScene(model, yaw, pitch, view);
            }
        });
        world.LoadSceneNow("Shot");
        // The parameters go to the one animator found, before the run, so that it has those
        // seconds to act on them. Without an animator, as in the demo scene, they are passed over.
        if (auto* animator = FindComponent<Animator>()) {
            for (const std::string& parameter : parameters) {
                const auto equals = parameter.find('=');
                if (equals == std::string::npos) continue;
                const NameId name(std::string_view(parameter).substr(0, equals));
                // "Speed=1.5" sets 1.5 as a float, 1 as an integer and true as a bool. Text that
                // is no number throws and ends the program with 1 through the handler below.
                const float value = std::stof(parameter.substr(equals + 1));
                // Whichever kind the parameter is takes it; the others pass it over.
                animator->SetFloat(name, value);
                animator->SetInteger(name, static_cast<int>(value));
                animator->SetBool(name, value != 0);
            }
        }
        world.Run(seconds);
        // Also keeps the work of a first draw out of the timings that follow.
        graphics.DrawNow();
        if (timedFrames > 0) {
            std::vector<double> costs;
            double cpu = 0;
            for (int i = 0; i < timedFrames; ++i) {
                // Moves the scene on before the clock starts, so the figures cover drawing and not
                // simulation.
                world.Step(1.0f / 60);
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ProcessorMs();
                graphics.DrawNow();
                // Waits until the GPU is done. Without it the time would cover little more than
                // handing over the commands.
                glFinish();
                cpu += ProcessorMs() - cpuStart;
                costs.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            std::ranges::sort(costs);
            fmt::print(
                "median drawing {:.1f} ms, slowest {:.1f} ms; {:.1f} ms of processor a frame\n",
                costs[costs.size() / 2], costs.back(), cpu / timedFrames);
        }
        // Reads the last frame drawn. Timed frames move the scene on, so --time 60 gives a picture
        // one second later than the same call without it.
        const Picture picture = graphics.ReadPixels({0, 0, width, height});
        if (!WritePng(picture, out)) {
            fmt::print(stderr, "render-shot: could not write {}\n", out);
            return 1;
        }
        // The cast holds because the device set above is a GlRenderDevice.
        const auto& stats = static_cast<GlRenderDevice&>(graphics.Device()).LastStats();
        fmt::print("{}: {} draws, {} shadow draws\n", out, stats.drawCalls, stats.shadowDrawCalls);
    } catch (const std::exception& error) {
        fmt::print(stderr, "render-shot: {}\n", error.what());
        return 1;
    }
    return 0;
}
