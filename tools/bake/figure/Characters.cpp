/*
 * Builds characters from JSON and bakes each into a GLB, a portrait and, if its file asks, pose
 * thumbnails. LoadFigure makes the model and its clips, Assemble copies the model and adds the
 * clips and any held prop, and the pictures are rendered from the figure without the prop.
 * CharacterJobs names the outputs before anything is baked, so its list and the results of
 * BakeCharacter must agree in order and number.
 */
#include "bake/figure/Characters.h"

#include <fmt/core.h>

#include "bake/figure/Figure.h"
#include "bake/figure/Prop.h"
#include "bake/model/GlbWriter.h"
#include "bake/portrait/Posing.h"
#include "bake/sprites/Sprites.h"

namespace veil::bake {

namespace fs = std::filesystem;

namespace {

constexpr int PortraitSize = 512;  ///< Pixels; the character choice shows it large.
constexpr int PoseSize = 256;      ///< Pixels; a slot of the pose panel is about 200 across.
// Shared by the baking and the job list, which both count from Pose1 to Pose9.
constexpr int PoseCount = 9;
const Vec3 PortraitSide{0.55f, 0.3f, 1.0f};  ///< Three quarters from the front, a little above.

fs::path Folder(const fs::path& source) { return source / "characters"; }

// The reference points into `figure.clips`, so the figure must outlive it and its clips must not
// be changed meanwhile. `asker` serves only to place the error message.
const ClipInfo& FindClip(const BakedFigure& figure, const std::string& name, const Entry& asker) {
    for (const ClipInfo& clip : figure.clips) {
        if (clip.clip.name == name) return clip;
    }
    asker.Fail("there is no clip \"" + name + "\"");
}

/// Puts the prop in the hand so that, in the holding clip, it points straight ahead.
void AddHeldProp(Model& model, const BakedFigure& figure, const Entry& holds,
                 const fs::path& source) {
    holds.AllowOnly({"prop", "name", "bone", "grip", "pose"});
    const std::string propName = holds.Get<std::string>("prop");
    const Model prop = BuildProp(Entry::Load(Folder(source) / "props" / (propName + ".json")),
                                 holds.Get<std::string>("name"));
    const int hand = FindBone(model, holds.Get<std::string>("bone"));
    if (hand < 0) holds["bone"].Fail("is not a bone of the rig");
    const ClipInfo& pose = FindClip(figure, holds.Get<std::string>("pose"), holds["pose"]);

    // The hand is measured on a posed copy, while the prop is attached to the unposed `model`.
    const Model posed = Posed(figure.model, pose.clip);
    const Mat4 handInModel = posed.ModelMatrix(hand);
    // The grip is given in the hand's own coordinates and defaults to the bone's origin.
    const Vec3 grip = TransformPoint(handInModel, holds.Get("grip", Vec3()));
    // The wanted transform is in model space: at the grip, with no turn. The inverse of the hand's
    // matrix makes it relative to the hand, so that the hand in this pose multiplied by `local`
    // gives it back.
    const Mat4 local = glm::inverse(handInModel) * Compose(grip, {}, Vec3(1));
    const int root = AttachProp(model, prop, hand, Vec3(local[3]),
                                glm::normalize(glm::quat_cast(glm::mat3(local))));
    model.nodes[root].active = false;
}

Picture Portrait(const Model& model, const Clip& clip, int size) {
    const Model posed = Posed(model, clip);
    // The bounds are those of the posed model, so the framing follows the pose and not the rest
    // position.
    PortraitView view = FramedView(ModelBounds(posed), PortraitSide, size, size);
    view.samples = 3;
    Lit(view);
    return RenderPortrait(posed, view);
}

/// The figure with its clips and its held props.
Model Assemble(const BakedFigure& figure, const Entry& file, const fs::path& source) {
    Model model = figure.model;
    for (const ClipInfo& clip : figure.clips) model.clips.push_back(clip.clip);
    if (file.Has("holds")) AddHeldProp(model, figure, file["holds"], source);
    return model;
}

std::vector<Bytes> BakeCharacter(const fs::path& source, const std::string& name) {
    const BakedFigure figure = LoadFigure(source, name);
    const Entry file = Entry::Load(Folder(source) / (name + ".json"));
    // The order is GLB, portrait and its sprite info, then a picture and info for each pose, as
    // CharacterJobs lists them.
    std::vector<Bytes> outputs = {EncodeGlb(Assemble(figure, file, source))};

    // Every character needs a clip called "Idle"; without one the bake fails.
    const Clip& idle = FindClip(figure, "Idle", file).clip;
    outputs.push_back(EncodePng(Portrait(figure.model, idle, PortraitSize)));
    outputs.push_back(SpriteInfo());
    if (file.Get("poseThumbnails", false)) {
        for (int pose = 1; pose <= PoseCount; ++pose) {
            const Clip& clip = FindClip(figure, fmt::format("Pose{}", pose), file).clip;
            outputs.push_back(EncodePng(Portrait(figure.model, clip, PoseSize)));
            outputs.push_back(SpriteInfo());
        }
    }
    return outputs;
}

}  // namespace

BakedFigure LoadFigure(const fs::path& source, const std::string& name) {
    BakedFigure figure{.model = BuildFigure(Entry::Load(Folder(source) / (name + ".json")))};
    // All characters share this clips folder, but each clip is built against this figure's model,
    // which must therefore exist first.
    for (const fs::path& file : FilesIn(Folder(source) / "clips", ".json")) {
        figure.clips.push_back(BuildClip(Entry::Load(file), file.stem().string(), figure.model));
    }
    return figure;
}

Model CharacterModel(const fs::path& source, const std::string& name) {
    return Assemble(LoadFigure(source, name), Entry::Load(Folder(source) / (name + ".json")),
                    source);
}

PortraitView FramedView(const Bounds& bounds, const Vec3& direction, int width, int height) {
    PortraitView view{.fieldOfView = 30, .width = width, .height = height};
    const float radius = Length(bounds.Size()) / 2;
    // Half the diagonal is the radius of a sphere around the bounds. With a half angle of 15
    // degrees, radius 1 gives 1 / 0.259 = 3.86, where the sphere just touches the cone of view;
    // the factor 0.92 moves the camera in to about 3.55.
    const float distance = radius / std::sin(view.fieldOfView / 2 * Deg2Rad) * 0.92f;
    view.at = bounds.Center();
    // The direction is normalised, so only its proportions matter and not its length.
    view.from = view.at + Normalized(direction) * distance;
    return view;
}

void Lit(PortraitView& view) {
    view.sun = {0.62f, 0.57f, 0.5f};
    view.sky = {0.40f, 0.43f, 0.52f};
    view.ground = {0.24f, 0.22f, 0.25f};
}

std::vector<Job> CharacterJobs(const fs::path& source) {
    std::vector<Job> jobs;
    for (const fs::path& file : FilesIn(Folder(source), ".json")) {
        // Only the last extension is dropped: Character.animator.json gives "Character.animator",
        // whose dot rules it out below.
        const std::string name = file.stem().string();
        // Only figures stand at the top; a name with a dot is a file of another kind.
        if (file.parent_path() != Folder(source) || name.find('.') != std::string::npos) continue;
        std::vector<fs::path> outputs = {"Characters/" + name + ".glb",
                                         "Sprites/" + name + "Portrait.png",
                                         "Sprites/" + name + "Portrait.json"};
        bool poses = false;
        try {
            // The file is read already here because the outputs depend on this flag. If that
            // fails, the flag stays false and the job is still added.
            poses = Entry::Load(file).Get("poseThumbnails", false);
        } catch (const SourceError&) {
            // The job itself reports the mistake.
        }
        if (poses) {
            for (int pose = 1; pose <= PoseCount; ++pose) {
                outputs.push_back(fmt::format("Sprites/{}Pose{}.png", name, pose));
                outputs.push_back(fmt::format("Sprites/{}Pose{}.json", name, pose));
            }
        }
        // The input is the whole folder, since a figure also draws on the clips and props below
        // it.
        jobs.push_back(
            {{Folder(source)}, outputs, [source, name] { return BakeCharacter(source, name); }});
        // Each character gets a copy of the one shared animator file under its own name.
        jobs.push_back(CopyJob(Folder(source) / "Character.animator.json",
                               "Characters/" + name + ".animator.json"));
    }
    return jobs;
}

}  // namespace veil::bake
