/*
 * Finds interface objects by name and creates those that are absent, so repeated calls share one
 * object. HUDRoot and GetOrCreateCanvas both go through GetOrCreate.
 */
#include "game/common/SceneUI.h"

#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace veil::SceneUI {

Object& UIRoot() {
    for (Object* root : World::Current().Roots()) {
        if (root->name == "UI") return *root;
    }
    return Object::Create("UI");
}

Object& HUDRoot() {
    bool created = false;
    return GetOrCreate("InGameHideCanvas", &UIRoot(), created);
}

Object& GetOrCreateCanvas(std::string_view name, bool& created) {
    return GetOrCreate(name, &HUDRoot(), created);
}

Object& GetOrCreate(std::string_view name, Object* parent, bool& created) {
    Object& under = parent ? *parent : UIRoot();
    if (Object* found = under.Child(name)) {
        created = false;
        return *found;
    }
    created = true;
    return Object::Create(std::string(name), &under);
}

void EnsureEventSystem() {
    // Inactive modules count too, so a switched-off one does not lead to a second.
    if (FindComponent<InputModule>(Include::Inactive)) return;
    Object::Create("EventSystem").Add<InputModule>();
}

}  // namespace veil::SceneUI
