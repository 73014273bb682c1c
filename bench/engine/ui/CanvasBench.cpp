// A busy screen of the game's size: 60 buttons with labels and a ring timer on one canvas.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

// Sets up one canvas that three benchmarks use in different ways: drawing it unchanged, drawing it
// after the ring and timer change, and finding what lies under a point. The constructor draws once
// at the end, so the first build of the canvas falls outside the timing. The world is the first
// member because the canvas is created in it.
struct Screen {
    World world{{.screenSize = {1920, 1080}}};
    Canvas& canvas = Object::Create("Canvas").Add<Canvas>();
    Image* ring = nullptr;
    Text* timer = nullptr;

    Screen() {
        canvas.Owner().Add<GraphicRaycaster>();
        for (int i = 0; i < 60; ++i) {
            Object& button = Object::Create("Button", &canvas.Owner());
            auto& rect = button.Add<RectTransform>();
            rect.SetAnchors({0, 0}, {0, 0});
            // Ten buttons a row: button 37 is in column 7 of row 3, at x = 1290 and y = 550. The
            // integer division i / 10 gives the row.
            rect.anchoredPosition = {100.0f + i % 10 * 170, 100.0f + i / 10 * 150};
            rect.sizeDelta = {160, 100};
            button.Add<Image>();
            button.Add<Button>();
            Object& label = Object::Create("Label", &button);
            label.Add<RectTransform>().Stretch(6);
            auto& text = label.Add<Text>();
            text.text = "Button " + std::to_string(i);
            text.fontSize = 30;
            text.alignment = TextAnchor::MiddleCenter;
        }
        Object& ringObject = Object::Create("Ring", &canvas.Owner());
        ringObject.Add<RectTransform>().sizeDelta = {84, 84};
        ring = &ringObject.Add<Image>();
        ring->type = Image::Type::Filled;
        timer = &ringObject.Add<Text>();
        canvas.Draw();
    }
};

void UnchangedCanvas(benchmark::State& state) {
    Screen screen;
    // Nothing is touched between draws, which makes this the baseline for TickingCanvas.
    for (auto _ : state) benchmark::DoNotOptimize(screen.canvas.Draw().vertices.data());
}
BENCHMARK(UnchangedCanvas);

/// The timer ticks: the ring's fill and one label change every frame.
void TickingCanvas(benchmark::State& state) {
    Screen screen;
    int tick = 0;
    for (auto _ : state) {
        // The fill runs from 0 to 0.99 and wraps after 100 ticks, while the label wraps after 60,
        // so both differ from the previous draw every time.
        screen.ring->SetFillAmount((tick % 100) / 100.0f);
        screen.timer->text = std::to_string(tick++ % 60);
        benchmark::DoNotOptimize(screen.canvas.Draw().vertices.data());
    }
}
BENCHMARK(TickingCanvas);

void RaycastOverButtons(benchmark::State& state) {
    Screen screen;
    const EventSystem& events = screen.world.Use<EventSystem>();
    // The lookup goes through the GraphicRaycaster that Screen adds to the canvas.
    for (auto _ : state) benchmark::DoNotOptimize(events.FirstHit({800, 500}));
}
BENCHMARK(RaycastOverButtons);

}  // namespace
}  // namespace veil
