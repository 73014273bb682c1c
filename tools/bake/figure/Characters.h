// The baker's jobs for the characters: each figure of assets/characters with every clip of
// assets/characters/clips, its held props, and the thumbnails drawn from it.
#pragma once

#include "bake/Job.h"
#include "bake/figure/Clips.h"
#include "bake/portrait/Portrait.h"

namespace veil::bake {

/// A figure with its clips, before its props are added.
struct BakedFigure {
    Model model;
    std::vector<ClipInfo> clips;
};

/// Reads assets/characters/`name`.json and the clips.
BakedFigure LoadFigure(const std::filesystem::path& source, const std::string& name);

/// The whole model as the game loads it: the figure, its clips and its held props.
Model CharacterModel(const std::filesystem::path& source, const std::string& name);

/// A camera that takes in `bounds` from `direction`, the way from their centre to the eye.
PortraitView FramedView(const Bounds& bounds, const Vec3& direction, int width, int height);

/// Softer light than the default, so that white bodies keep their shape.
void Lit(PortraitView& view);

std::vector<Job> CharacterJobs(const std::filesystem::path& source);

}  // namespace veil::bake
