/*
 * Looks up the character's animator and its gun once at start and hides the gun, after which every
 * late update sets the gun's active state from forceVisible. A direct SetVisible call therefore
 * lasts only until the next late update.
 */
#include "game/player/GunHolder.h"

#include "game/common/PlayerRef.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace veil {

void GunHolder::OnStart() {
    Attach();
    SetVisible(false);
}

void GunHolder::Attach() {
    Object* root = Owner().GetInChildren<Animator>(Include::Inactive)
                       ? &Owner()
                       : PlayerRef::Resolve(characterRootName);
    if (!root) {
        Log::Warning("[GunHolder] '{}' not found.", characterRootName);
        return;
    }
    anim = root->GetInChildren<Animator>(Include::Inactive);
    gun = root->FindUnder(gunObjectName);
    if (!gun) Log::Warning("[GunHolder] gun '{}' not found under {}.", gunObjectName, root->name);
}

void GunHolder::SetVisible(bool v) {
    if (gun && gun->ActiveSelf() != v) gun->SetActive(v);
}

void GunHolder::OnLateUpdate(float /*dt*/) {
    if (gun) SetVisible(forceVisible);
}

}  // namespace veil
