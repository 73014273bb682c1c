/*
 * Gathers a bot's components and remembers its pose and body colour in one call, then in another
 * stills the animation and gives the colour back. Settle does not move the bot, so a reset has to
 * restore position and rotation itself.
 */
#include "game/bots/BotBody.h"

#include "game/player/Ragdoll.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace veil {

namespace {
constexpr NameId SpeedHash{"Speed"};
constexpr NameId PoseHash{"Pose"};
constexpr NameId BaseColorId = MaterialProperty::BaseColor;
}  // namespace

void BotBody::Take(Object& root) {
    tf = &root;
    anim = root.GetInChildren<Animator>(Include::Inactive);
    smr = root.GetInChildren<SkinnedMeshRenderer>(Include::Inactive);
    cc = root.Get<CharacterController>();
    ragdoll = root.Get<Ragdoll>();
    originPos = root.Position();
    originRot = root.Rotation();
    // Without a mesh, or a material with a base colour, originColor keeps its earlier value, white
    // on a fresh body.
    if (!smr) return;
    const std::shared_ptr<Material> material = smr->SharedMaterial();
    if (material && material->HasProperty(BaseColorId))
        originColor = material->GetColor(BaseColorId);
}

void BotBody::Settle() {
    if (anim) {
        anim->SetFloat(SpeedHash, 0);
        anim->SetInteger(PoseHash, 0);
    }
    if (smr) {
        if (Material* own = smr->GetMaterial()) own->SetColor(BaseColorId, originColor);
    }
}

}  // namespace veil
