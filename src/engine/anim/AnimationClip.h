#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace veil {

/// A bone's local pose: where it sits in its parent's space.
struct BonePose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

/// Keys of one quantity over time, sampled with linear blending (spherical for rotations).
template <class T>
struct Keys {
    std::vector<float> times;  ///< Seconds, rising.
    std::vector<T> values;     ///< One a time.

    bool Empty() const { return times.empty() || values.size() < times.size(); }
    T Sample(float seconds) const;
};

/// The keys of one bone. `path` names it from the animated root down, such as
/// "mixamorig:Hips/mixamorig:Spine"; any key list may be empty.
struct BoneTrack {
    std::string path;
    Keys<Vec3> positions;
    Keys<Quat> rotations;
    Keys<Vec3> scales;

    /// Overwrites what the track keys in `pose` and leaves the rest.
    void Sample(float seconds, BonePose& pose) const;
};

/// Movements of a skeleton's bones over time.
class AnimationClip {
public:
    std::string name;
    std::vector<BoneTrack> tracks;
    bool loop = true;  ///< How Animator plays it when no controller state says otherwise.

    /// The time of the last key of any track, in seconds.
    float Length() const { return _length; }
    /// Call after changing the tracks.
    void Refresh();

    /// The clip time that `seconds` of play reach: wrapped into the clip when looping, else held
    /// at its ends.
    float ClipTime(float seconds, bool looping) const;

private:
    float _length = 0;
};

}  // namespace veil
