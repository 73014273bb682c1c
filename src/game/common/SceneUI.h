#pragma once

#include <string_view>

#include "engine/scene/Object.h"

namespace veil {

/// The two roots of the interface that code builds, "UI" and its child "InGameHideCanvas", and
/// the find-or-create steps with which every code-built screen reuses what the scene already
/// holds under the same name.
namespace SceneUI {

/// The first root object named "UI", inactive ones included; made at the root when missing.
Object& UIRoot();
/// The child "InGameHideCanvas" of UIRoot(); made there when missing.
Object& HUDRoot();
/// The child of HUDRoot() with that name, or a new empty one. `created` tells which.
Object& GetOrCreateCanvas(std::string_view name, bool& created);
/// The child of `parent` (of UIRoot() when null) with that name, or a new empty one.
Object& GetOrCreate(std::string_view name, Object* parent, bool& created);

/// Gives the scene an object "EventSystem" with a pointer input module when it has none, so
/// that code-built controls can be touched.
void EnsureEventSystem();

/// The object's component of the type, or a new one.
template <class T>
T& GetOrAdd(Object& object) {
    return object.GetOrAdd<T>();
}

}  // namespace SceneUI

}  // namespace veil
