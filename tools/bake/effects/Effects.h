// Effects and templates that the game builds objects from: particle systems, the bullet and the
// trail material. Each source is JSON that is checked here and copied as it is.
//
// assets/effects/templates/<Name>.json -> Templates/<Name>.json, an object tree:
//   {"name": "GoopSpray", "model": "Effects/Bullet", "scale": 1.2,
//    "bullet": {"speed", "maxLife", "radius", "passThroughProps"},
//    "particles": {fields of the engine's ParticleSystem, by name},
//    "material": {"texture": "Sprites/ParticleBlob", "color": "#RRGGBB", "blend": "alpha"},
//    "children": [object, ...]}
// assets/effects/materials/<Name>.json -> Materials/<Name>.json:
//   {"name", "color", "texture", "blend": "alpha" or "additive", "unlit": true}
// assets/effects/models/<Name>.json -> Effects/<Name>.glb, a prop (see Prop.h).
#pragma once

#include "bake/Job.h"
#include "bake/Source.h"

namespace veil::bake {

/// Throws SourceError at the first key or value that the game would not understand.
void CheckTemplate(const Entry& object);
void CheckMaterial(const Entry& material);

std::vector<Job> EffectJobs(const std::filesystem::path& source);

}  // namespace veil::bake
