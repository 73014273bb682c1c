/*
 * Creates one directional light, pitched 52 and turned 35 degrees, tinted warm by less blue than
 * red, with shadows at partial strength.
 */
#include "scenes/Sun.h"

#include "engine/render/Light.h"
#include "engine/scene/Object.h"

namespace veil::scenes {

Object& AddSun() {
    Object& sun = Object::Create("Directional Light");
    sun.SetRotation(FromEuler({52, 35, 0}));
    Light& light = sun.Add<Light>();
    light.color = Color{1.0f, 0.95f, 0.86f, 1};
    light.intensity = 1.05f;
    light.shadows = Light::Shadows::Soft;
    light.shadowStrength = 0.55f;
    return sun;
}

}  // namespace veil::scenes
