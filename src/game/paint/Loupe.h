#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace veil {

class Camera;
class Font;
class Object;
class RawImage;
class Text;

/// The magnifier shown while sampling a colour: a round window beside the view that holds a
/// zoomed picture of the point under the finger, drawn by a second camera only when asked.
class Loupe {
public:
    static constexpr int TextureSize = 256;  ///< Texels along each side of the picture.

    struct Settings {
        float zoom = 5;
        float size = 240;  ///< Canvas units across.
        Vec2 position;     ///< From the canvas's right middle, canvas units.
    };

    /// The loupe's interface under `canvasRoot`, found by name or made; hidden.
    void Build(Object& canvasRoot, const Settings& settings, std::shared_ptr<const Sprite> shape,
               const std::shared_ptr<Font>& font);
    /// Aims the magnifier at what lies under the screen point, draws it once and shows it.
    void Aim(const Camera& main, const Vec2& p, float zoom);
    void Hide();
    bool Shown() const;
    /// Lets go of the camera and its picture.
    void Release();

    /// The magnifier's vertical field of view for a main view's, in degrees.
    static float FieldOfView(float mainFieldOfView, float zoom);
    /// What the zoom label reads.
    static std::string ZoomLabel(float zoom);

private:
    void EnsureCamera(const Camera& main);

    Ref<Object> _root;
    Ref<RawImage> _image;
    Ref<Text> _zoomText;
    Ref<Camera> _camera;
    std::shared_ptr<Texture> _texture;
};

}  // namespace veil
