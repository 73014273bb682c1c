// Contact sheets for looking over the baked content: every figure in every clip, and every sprite.
#include <algorithm>

#include <fmt/core.h>

#include "bake/Job.h"
#include "bake/figure/Characters.h"
#include "bake/figure/Figure.h"
#include "bake/portrait/Posing.h"

namespace {

namespace fs = std::filesystem;
using namespace veil;
using namespace veil::bake;

// Pixels along a cell's side in the figure sheets, and the size each shot is rendered at. Paste
// keeps 8 pixels free, so a shot of 300 is shrunk to about 292.
constexpr int Cell = 300;

/// Copies `picture` into `sheet`, shrunk to fit a cell, over a checked backdrop.
void Paste(Picture& sheet, const Picture& picture, int column, int row, int cell) {
    // At most 1, so small pictures keep their size. In a cell of 180, a picture 344 wide gets 172
    // / 344 = 0.5.
    const float fit =
        std::min(1.0f, static_cast<float>(cell - 8) / std::max(picture.width, picture.height));
    const int w = std::max(1, static_cast<int>(picture.width * fit));
    const int h = std::max(1, static_cast<int>(picture.height * fit));
    const int left = column * cell + (cell - w) / 2;
    // Rows count down from the top while y counts up from the bottom: in a sheet 600 high with
    // cells of 300, row 0 starts at y = 300. The last term centres the picture in its cell.
    const int bottom = sheet.height - (row + 1) * cell + (cell - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Takes the nearest source pixel without smoothing; the min keeps rounding from
            // stepping past the last column or row.
            const Color32 p = picture.At(std::min(picture.width - 1, static_cast<int>(x / fit)),
                                         std::min(picture.height - 1, static_cast<int>(y / fit)));
            Color32& out = sheet.At(left + x, bottom + y);
            // Blends by the picture's alpha only. The sheet's own alpha is left as the backdrop
            // set it, at 255.
            const float a = p.a / 255.0f;
            out.r = static_cast<unsigned char>(p.r * a + out.r * (1 - a));
            out.g = static_cast<unsigned char>(p.g * a + out.g * (1 - a));
            out.b = static_cast<unsigned char>(p.b * a + out.b * (1 - a));
        }
    }
}

Picture Backdrop(int columns, int rows, int cell) {
    Picture sheet(columns * cell, rows * cell);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Checks of 16 pixels: (20, 5) falls in check 1 + 0, which is odd and so dark. Cell
            // borders override the checks.
            const bool dark = ((x / 16) + (y / 16)) % 2;
            const bool edge = x % cell == 0 || y % cell == 0;
            const unsigned char v = edge ? 90 : (dark ? 150 : 175);
            sheet.At(x, y) = {v, static_cast<unsigned char>(v + 8),
                              static_cast<unsigned char>(v + 20), 255};
        }
    }
    return sheet;
}

// Renders the clips without a layer, then the armed poses, pastes them all into one sheet, and
// prints figures for checking the walk's speed and the gun's place.
void FigureSheet(const fs::path& source, const std::string& name, const fs::path& out) {
    const BakedFigure figure = LoadFigure(source, name);
    std::vector<Picture> shots;
    for (const ClipInfo& info : figure.clips) {
        // Clips that belong to a layer get no shot here, though the count printed below includes
        // them.
        if (!info.layer.empty()) continue;
        const bool moving = info.clip.name.starts_with("Walk") || info.clip.name == "GunWalking";
        // A moving clip is shot at 0, 1/4, 1/2 and 3/4 of its length, so one of 1.2 seconds gives
        // 0, 0.3, 0.6 and 0.9. The others are shot at their start.
        const int frames = moving ? 4 : 1;
        for (int frame = 0; frame < frames; ++frame) {
            const Model posed = Posed(figure.model, info.clip, info.length * frame / frames);
            // Walks run along z, so they are seen mostly from x, where the stride shows.
            const Vec3 side = moving ? Vec3(1, 0.1f, 0.15f) : Vec3(0.55f, 0.3f, 1);
            // The same fixed box for each shot, not the pose's own bounds, keeps the figures at
            // one scale and comparable across the sheet.
            PortraitView view = FramedView(Bounds{{-4, -7.2f, -4}, {4, 7.2f, 4}}, side, Cell, Cell);
            view.background = {0.86f, 0.88f, 0.93f, 1};
            Lit(view);
            shots.push_back(RenderPortrait(posed, view));
        }
    }
    // The armed figure, its gun shown, as the gun layer holds it.
    const Model armed = CharacterModel(source, name);
    for (const Clip& clip : armed.clips) {
        if (clip.name != "GunHold" && clip.name != "Prone") continue;
        // Each of the two poses is shot from the front and from the side.
        for (const Vec3& side : {Vec3(0.55f, 0.3f, 1), Vec3(1, 0.1f, 0.15f)}) {
            PortraitView view = FramedView(Bounds{{-4, -7.2f, -4}, {4, 7.2f, 4}}, side, Cell, Cell);
            view.background = {0.86f, 0.88f, 0.93f, 1};
            Lit(view);
            shots.push_back(RenderPortrait(Posed(armed, clip), view));
        }
    }
    const int columns = 6;
    // Rounds up, so a part-filled row still gets its place: 13 shots make (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    Picture sheet = Backdrop(columns, rows, Cell);
    for (std::size_t i = 0; i < shots.size(); ++i)
        Paste(sheet, shots[i], i % columns, i / columns, Cell);
    if (!WritePng(sheet, out)) throw std::runtime_error(out.string() + ": cannot be written");
    fmt::print("{}: {} clips\n", out.string(), figure.clips.size());
    // A planted foot moves back as fast as the figure walks; this is the speed that the walk
    // shows, from the left foot's travel between its front and back keys.
    for (const ClipInfo& info : figure.clips) {
        if (info.clip.name != "Walk") continue;
        const int foot = FindBone(figure.model, "LeftFoot");
        const float front = Posed(figure.model, info.clip, 0).ModelMatrix(foot)[3].z;
        // Half a cycle later the foot is at its other end. With z going from 1.2 to -1.2 in a clip
        // of one second, the line below prints 2.4 / 0.5 = 4.80.
        const float back = Posed(figure.model, info.clip, info.length / 2).ModelMatrix(foot)[3].z;
        fmt::print("  walk: the planted foot moves back {:.2f} units a second\n",
                   (front - back) / (info.length / 2));
    }
    const Model whole = CharacterModel(source, name);
    for (const Node& node : whole.nodes) {
        if (node.name != "gun") continue;
        // The node's own rotation and position, so the printed numbers are relative to the parent
        // named beside them.
        const Vec3 euler = ToEuler(node.rotation);
        fmt::print("  gun under {}: at ({:.3f}, {:.3f}, {:.3f}), turned ({:.2f}, {:.2f}, {:.2f})\n",
                   whole.nodes[node.parent].name, node.position.x, node.position.y, node.position.z,
                   euler.x, euler.y, euler.z);
    }
}

void SpriteSheet(const fs::path& baked, const fs::path& out) {
    std::vector<Picture> sprites;
    for (const fs::path& file : FilesIn(baked / "Sprites", ".png")) {
        // A file that does not decode is left out of the sheet and of the printed count.
        if (auto picture = DecodePicture(ReadBytes(file))) sprites.push_back(std::move(*picture));
    }
    const int cell = 180, columns = 12;
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    Picture sheet = Backdrop(columns, rows, cell);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        Paste(sheet, sprites[i], i % columns, i / columns, cell);
    if (!WritePng(sheet, out)) throw std::runtime_error(out.string() + ": cannot be written");
    fmt::print("{}: {} sprites\n", out.string(), sprites.size());
}

/// Samples of one of the baker's own WAV files, its channels mixed.
std::vector<float> ReadWav(const fs::path& file) {
    const Bytes bytes = ReadBytes(file);
    const int channels = bytes[22];
    std::vector<float> samples;
    // Steps by one sample of every channel at a time; an incomplete group at the end is dropped.
    for (std::size_t i = 44; i + 2 * channels <= bytes.size(); i += 2 * channels) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            // Low byte first: the bytes 00 C0 make 0xC000, which is -16384 as a signed number and
            // -0.5 after the division.
            sum +=
                static_cast<std::int16_t>(bytes[i + 2 * c] | bytes[i + 2 * c + 1] << 8) / 32768.0f;
        }
        // The mean, not the sum, keeps the mix within full scale: 0.5 and -0.25 give 0.125.
        samples.push_back(sum / channels);
    }
    return samples;
}

/// A waveform a row, its peaks in green; the red lines mark full scale. Loops also show their
/// seam: the last and first 10 ms side by side at the right.
void SoundSheet(const fs::path& baked, const fs::path& out) {
    const std::vector<fs::path> files = FilesIn(baked / "Sfx", ".wav");
    const int width = 1400, seamWidth = 300, row = 110;
    Picture sheet(width + seamWidth, row * static_cast<int>(files.size()), {24, 26, 34, 255});
    for (std::size_t r = 0; r < files.size(); ++r) {
        const std::vector<float> samples = ReadWav(files[r]);
        // One past the row's highest pixel, as y counts upwards; the first file takes the top row.
        const int top = sheet.height - static_cast<int>(r) * row;
        const int middle = top - row / 2;
        const auto draw = [&](int x, float low, float high, Color32 colour) {
            // Full scale is 110 / 2 - 6 = 49 pixels from the middle, which leaves a small gap
            // between rows.
            const int from = middle + static_cast<int>(low * (row / 2 - 6));
            const int to = middle + static_cast<int>(high * (row / 2 - 6));
            // Clipped to the row's own pixels, so that nothing spills into a neighbour or off the
            // sheet.
            for (int y = std::max(from, top - row + 1); y <= std::min(to, top - 1); ++y)
                sheet.At(x, y) = colour;
        };
        for (int x = 0; x < width + seamWidth; ++x) {
            // The guide lines go in first, so that the waveform is drawn over them.
            draw(x, 1, 1, {200, 60, 60, 255});
            draw(x, -1, -1, {200, 60, 60, 255});
            draw(x, 0, 0, {60, 64, 80, 255});
        }
        // One second at 44100 samples gives 31 a column. A sound with fewer samples than columns
        // gets one each, and the loop below stops where they run out.
        const std::size_t perColumn = std::max<std::size_t>(1, samples.size() / width);
        for (int x = 0; x < width && x * perColumn < samples.size(); ++x) {
            const auto first = samples.begin() + x * perColumn;
            const auto last = samples.begin() + std::min(samples.size(), (x + 1) * perColumn);
            // Drawing the span from lowest to highest keeps a peak of a single sample visible,
            // which an average would hide.
            const auto [low, high] = std::minmax_element(first, last);
            draw(x, *low, *high, {110, 220, 120, 255});
        }
        // 10 ms at 44100 samples a second.
        const std::size_t seam = 441;
        // Only files whose names start with "Theme" are treated as loops, and they must be long
        // enough for the two ends not to overlap.
        if (files[r].stem().string().starts_with("Theme") && samples.size() > 2 * seam) {
            for (int x = 0; x < seamWidth; ++x) {
                // Starts 441 samples before the end and wraps round: column 150 of the 300 lands
                // on sample 0, so a jump at the loop's seam shows in the middle of the strip.
                const std::size_t i =
                    (samples.size() - seam + x * 2 * seam / seamWidth) % samples.size();
                draw(width + x, samples[i], samples[i], {250, 220, 90, 255});
            }
        }
        // The peak is the sample furthest from zero, printed with its sign: -0.8 against 0.5 shows
        // as -0.800.
        fmt::print("{}: {:.2f} s, peak {:.3f}\n", files[r].filename().string(),
                   samples.size() / 44100.0,
                   *std::ranges::max_element(samples, {}, [](float s) { return std::abs(s); }));
    }
    if (!WritePng(sheet, out)) throw std::runtime_error(out.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fmt::print(stderr, "usage: bake-preview SOURCE_DIR BAKED_DIR OUTPUT_DIR [FIGURE...]\n");
        return 2;
    }
    try {
        const fs::path out = argv[3];
        fs::create_directories(out);
        for (int i = 4; i < argc; ++i)
            FigureSheet(argv[1], argv[i], out / (std::string(argv[i]) + ".png"));
        // With figures named, only their sheets are made; the sprite and sound sheets come only
        // when none is.
        if (argc == 4) {
            SpriteSheet(argv[2], out / "Sprites.png");
            SoundSheet(argv[2], out / "Sounds.png");
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
