/*
 * Turns SVG sprites into jobs that each yield a PNG and a JSON file. SpriteJobs makes one job per
 * file; when it runs, BakeSprite reads the border and density from the SVG's root, rasterises at
 * that density, bleeds colour into the transparent pixels and encodes the result. A bad attribute
 * ends the job with a SourceError that names the file.
 */
#include "bake/sprites/Sprites.h"

#include <array>
#include <sstream>

#include <fmt/format.h>

#include "bake/Source.h"
#include "bake/Svg.h"

namespace veil::bake {

namespace fs = std::filesystem;

namespace {

/// How far colour spreads, in pixels: enough for a sprite drawn at a quarter of its size.
constexpr int BleedReach = 4;

/// The numbers in an attribute of an SVG's root, which must be as many as in `fallback`.
std::vector<float> RootNumbers(const fs::path& file, const std::string& attribute,
                               const std::vector<float>& fallback) {
    const Bytes bytes = ReadBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t root = text.find("<svg");
    const std::size_t found = text.find(attribute + "=", root);
    // A missing attribute is found at npos, which is never below the tag's end, so it takes the
    // fallback too. One past the end belongs to a child element.
    if (found >= text.find('>', root)) return fallback;

    const std::size_t quote = found + attribute.size() + 1;
    std::istringstream value(text.substr(quote + 1, text.find(text[quote], quote + 1) - quote - 1));
    std::vector<float> numbers;
    for (float number = 0; value >> number;) numbers.push_back(number);
    // Reading must have stopped because the text ran out: "4 4 4 4px" stops at the p and is
    // refused. The count is checked before the minimum, which needs at least one number.
    if (!value.eof() || numbers.size() != fallback.size() || std::ranges::min(numbers) < 0) {
        throw SourceError(fmt::format("{}: {}: expected {} number(s), none negative", file.string(),
                                      attribute, fallback.size()));
    }
    return numbers;
}

std::vector<Bytes> BakeSprite(const fs::path& file) {
    const std::vector<float> border = RootNumbers(file, "data-border", {0, 0, 0, 0});
    const float density = RootNumbers(file, "data-density", {1})[0];
    Picture picture = RasteriseSvg(file, density);
    // The border is scaled to pixels first: at density 2, sides of 10 and 10 take 40, so the
    // picture must be at least 41 wide.
    if ((border[0] + border[2]) * density >= picture.width ||
        (border[1] + border[3]) * density >= picture.height) {
        throw SourceError(file.string() + ": data-border: leaves no middle to stretch");
    }
    BleedColour(picture);
    return {EncodePng(picture), SpriteInfo(border, density)};
}

}  // namespace

std::vector<Job> SpriteJobs(const fs::path& source) {
    const fs::path kit = source / "sprites" / "kit";
    std::vector<Job> jobs;
    for (const fs::path& file : FilesIn(source / "sprites", ".svg")) {
        if (file.parent_path() == kit) continue;
        // The eyedropper looks its disc up by bare name.
        const std::string folder = file.stem() == "LoupeCircle" ? "" : "Sprites/";
        const std::string name = folder + file.stem().string();
        jobs.push_back(
            {{file, kit}, {name + ".png", name + ".json"}, [file] { return BakeSprite(file); }});
    }
    return jobs;
}

Bytes SpriteInfo(const std::vector<float>& border, float density) {
    const std::string info =
        fmt::format("{{\"border\": [{}], \"density\": {}}}\n", fmt::join(border, ", "), density);
    return {info.begin(), info.end()};
}

void BleedColour(Picture& picture) {
    constexpr std::array<std::pair<int, int>, 4> Sides = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    // Here the alpha marks the pixels that have a colour.
    Picture spread = picture;
    for (int step = 0; step < BleedReach; ++step) {
        // Each step reads a copy, so colour moves one pixel per step; read in place, it could run
        // along a whole row at once.
        const Picture before = spread;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (before.At(x, y).a > 0) continue;
                for (const auto& [dx, dy] : Sides) {
                    const Color32 side = before.At(std::clamp(x + dx, 0, picture.width - 1),
                                                   std::clamp(y + dy, 0, picture.height - 1));
                    // The most opaque neighbour wins, the first in Sides on a tie. At the
                    // picture's edge the clamp gives the pixel itself, whose zero alpha is skipped
                    // here.
                    if (side.a <= spread.At(x, y).a) continue;
                    spread.At(x, y) = side;
                    picture.At(x, y) = {side.r, side.g, side.b, 0};
                }
            }
        }
    }
}

}  // namespace veil::bake
