/*
 * Finds or creates a particle effect and throws paint-coloured particles from its child system.
 * Resolve must succeed before Spray does anything, because Spray emits into `_globs` and returns
 * quietly while that is empty.
 */
#include "game/paint/GoopSplatter.h"

#include "game/common/EffectTemplate.h"
#include "game/common/PlayerRef.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"

namespace veil {

// Tries the given template, then the one from the resources, then an object in the scene. An
// effect found earlier is kept, so calling again makes no second copy but looks up the child
// system afresh.
void GoopSplatter::Resolve(const std::shared_ptr<const Template>& prefab) {
    if (!_spray) {
        std::shared_ptr<const Template> made = prefab;
        if (!made) made = LoadResource<EffectTemplate>("Templates/GoopSpray");
        if (made) {
            Object& copy = made->Instantiate();
            copy.name = "GoopSpray";
            _spray = copy.Get<ParticleSystem>();
        } else {
            Object* found = FindActive("GoopSpray");
            if (!found) found = PlayerRef::FindInSceneByName("GoopSpray");
            if (found) _spray = found->Get<ParticleSystem>();
        }
    }
    _globs = nullptr;
    if (_spray) {
        for (ParticleSystem* system :
             _spray->Owner().AllInChildren<ParticleSystem>(Include::Inactive)) {
            if (system != _spray.Get()) {
                _globs = system;
                break;
            }
        }
    }
    if (_globs && !_globs->IsPlaying()) _globs->Play();
    if (!_globs) {
        Log::Warning(
            "[VeilskinPaint] GoopSpray chưa resolve được — gán 'goopSprayPrefab' trong Inspector; "
            "splatter khi tô đang TẮT.");
    }
}

void GoopSplatter::Spray(const Vec3& at, const Color& col, const Settings& settings) {
    if (!_globs) return;
    const double now = Time().now;
    // A burst that comes too early is dropped, not saved for later. The very low starting value of
    // `_lastBurst` lets the first one through.
    if (now - _lastBurst < settings.interval) return;
    _lastBurst = now;
    if (!_globs->IsPlaying()) _globs->Play();
    ParticleSystem::EmitParams params;
    params.position = at;
    params.startColor = Color::FromBytes(col.WithAlpha(1).ToBytes());
    for (int i = 0; i < std::max(settings.emitCount, 1); ++i) {
        // Each particle is emitted singly to get its own direction, and `speed` is the upper limit
        // of a random speed.
        params.velocity = Rng().InsideUnitSphere() * settings.speed;
        _globs->Emit(params, 1);
    }
}

}  // namespace veil
