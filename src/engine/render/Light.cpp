/*
 * Keeps an enabled light in the list from which Graphics collects each frame's lights, and copies
 * its settings to another object.
 */
#include "engine/render/Light.h"

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace veil {

void Light::OnEnable() { Use<Graphics>().Add(*this); }

void Light::OnDisable() {
    // With no Graphics in the world there is no list to leave.
    if (Graphics* graphics = World::Current().Find<Graphics>()) graphics->Remove(*this);
}

void Light::CopyTo(Object& copy) const {
    auto& made = copy.Add<Light>();
    made.type = type;
    made.color = color;
    made.intensity = intensity;
    made.range = range;
    made.shadows = shadows;
    made.shadowStrength = shadowStrength;
    made.shadowBias = shadowBias;
    made.cullingMask = cullingMask;
    made.SetEnabled(Enabled());
}

}  // namespace veil
