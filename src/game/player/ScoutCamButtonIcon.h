#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace veil {

class CameraController;
class Image;
struct Sprite;

/// Shows on the scout button whether scouting is on.
class ScoutCamButtonIcon : public Component {
public:
    std::shared_ptr<const Sprite> onSprite;   ///< While scouting.
    std::shared_ptr<const Sprite> offSprite;  ///< While following the character.
    Ref<Image> img;
    Ref<CameraController> cam;

protected:
    void OnStart() override;

private:
    void OnUpdate(float dt) override;
    void Apply(bool force);

    int _last = -1;
};

}  // namespace veil
