#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace veil {

class Camera;
class Text;

/// The floating nickname over a bot: a small world canvas built before the bot's first frame and
/// turned toward the camera every frame, so that it reads from any side. It keeps one size and
/// scales only with its bot.
class BotNameTag : public Component {
public:
    float height = 10;         ///< Above the pivot (the hips), in the bot's own units.
    float worldScale = 0.07f;  ///< Of the tag canvas; larger reads from farther away.
    int fontSize = 46;
    Color textColor = Colors::White;

    /// Shown at once when the tag is built, else when it is.
    void SetName(const std::string& n);
    /// A wish made before the tag exists is kept and applied when it is built.
    void SetVisible(bool v);

    Object* Tag() const { return tag; }
    const std::string& PendingName() const { return pendingName; }

protected:
    void OnStart() override;
    void CopyTo(Object& copy) const override;

private:
    void OnLateUpdate(float dt) override;
    void Build();

    Ref<Object> tag;
    Ref<Text> label;
    Ref<Camera> cam;
    std::string pendingName = "Player";
    std::optional<bool> wantVisible;
};

}  // namespace veil
