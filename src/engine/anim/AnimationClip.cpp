/*
 * Samples keyed bone movement at a given time. ClipTime maps play time into the clip, a BoneTrack
 * hands that time to its key lists, and Keys blends the two keys around it.
 */
#include "engine/anim/AnimationClip.h"

namespace veil {
namespace {

Vec3 Blend(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quat Blend(const Quat& a, const Quat& b, float t) { return Slerp(a, b, t); }

}  // namespace

// Needs at least one key, which BoneTrack::Sample checks with Empty. With times 0, 1 and 3,
// sampling at 2 blends the second and third values by 0.5.
template <class T>
T Keys<T>::Sample(float seconds) const {
    if (seconds <= times.front()) return values.front();
    const std::size_t last = times.size() - 1;
    if (seconds >= times[last]) return values[last];
    // The first key later than the time; there is one, and one before it.
    const std::size_t to = std::upper_bound(times.begin(), times.end(), seconds) - times.begin();
    const std::size_t from = to - 1;
    const float span = times[to] - times[from];
    const float t = span > 0 ? (seconds - times[from]) / span : 1.0f;
    return Blend(values[from], values[to], t);
}

// The body of Sample is visible only in this source, so others link against these two
// instantiations.
template struct Keys<Vec3>;
template struct Keys<Quat>;

void BoneTrack::Sample(float seconds, BonePose& pose) const {
    if (!positions.Empty()) pose.position = positions.Sample(seconds);
    if (!rotations.Empty()) pose.rotation = rotations.Sample(seconds);
    if (!scales.Empty()) pose.scale = scales.Sample(seconds);
}

void AnimationClip::Refresh() {
    _length = 0;
    const auto reach = [&](const auto& keys) {
        if (!keys.Empty()) _length = std::max(_length, keys.times.back());
    };
    for (const BoneTrack& track : tracks) {
        reach(track.positions);
        reach(track.rotations);
        reach(track.scales);
    }
}

float AnimationClip::ClipTime(float seconds, bool looping) const {
    if (_length <= 0) return 0;
    if (!looping) return Clamp(seconds, 0.0f, _length);
    // fmod keeps the sign: -0.25 s in a 1 s clip stays -0.25, and adding the length makes it 0.75.
    const float wrapped = std::fmod(seconds, _length);
    return wrapped < 0 ? wrapped + _length : wrapped;
}

}  // namespace veil
