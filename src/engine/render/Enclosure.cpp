/*
 * Lists a box with Graphics while the component is enabled, and works out its world bounds anew on
 * each call, so a moved object needs no update here.
 */
#include "engine/render/Enclosure.h"

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace veil {

Bounds Enclosure::WorldInside() const { return inside.Transformed(Owner().WorldMatrix()); }

void Enclosure::OnEnable() { Use<Graphics>().Add(*this); }

void Enclosure::OnDisable() {
    if (Graphics* graphics = World::Current().Find<Graphics>()) graphics->Remove(*this);
}

void Enclosure::CopyTo(Object& copy) const {
    auto& made = copy.Add<Enclosure>();
    made.inside = inside;
    made.SetEnabled(Enabled());
}

}  // namespace veil
