/*
 * Swaps the button image between two sprites as the camera controller's free look turns on or off,
 * and skips frames without a change.
 */
#include "game/player/ScoutCamButtonIcon.h"

#include "game/player/CameraController.h"
#include "engine/scene/Find.h"
#include "engine/ui/Image.h"

namespace veil {

void ScoutCamButtonIcon::OnStart() {
    img = Get<Image>();
    cam = FindComponent<CameraController>();
    Apply(true);
}

void ScoutCamButtonIcon::OnUpdate(float /*dt*/) { Apply(false); }

void ScoutCamButtonIcon::Apply(bool force) {
    if (!img) return;
    // Looked up again on each frame until a controller turns up.
    if (!cam) cam = FindComponent<CameraController>();
    if (!cam) return;
    const int scouting = cam->FreeLook() ? 1 : 0;
    if (!force && scouting == _last) return;
    _last = scouting;
    const std::shared_ptr<const Sprite>& sprite = scouting ? onSprite : offSprite;
    if (sprite) img->sprite = sprite;
}

}  // namespace veil
