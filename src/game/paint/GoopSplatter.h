#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace veil {

class ParticleSystem;
class Template;

/// The paint that flies off the brush: a few splats in the brush colour at each stamp, emitted
/// into the splatter object's child system, whose template gives everything else.
class GoopSplatter {
public:
    struct Settings {
        int emitCount = 1;       ///< At least one a burst.
        float interval = 0.04f;  ///< Least game seconds between bursts.
        float speed = 1.5f;      ///< World units per second.
    };

    /// The template's copy, else the scene's "GoopSpray"; warns once when there is none.
    void Resolve(const std::shared_ptr<const Template>& prefab);
    ParticleSystem* Globs() const { return _globs.Get(); }
    /// One burst at a world point, unless the last one was too recent.
    void Spray(const Vec3& at, const Color& col, const Settings& settings);

private:
    Ref<ParticleSystem> _spray;
    Ref<ParticleSystem> _globs;
    double _lastBurst = -1e9;  ///< Game seconds.
};

}  // namespace veil
