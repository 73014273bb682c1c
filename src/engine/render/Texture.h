#pragma once

#include <memory>

#include "engine/core/Picture.h"
#include "engine/core/Ref.h"

namespace veil {

/// A picture that can be drawn. Its pixels stay readable; the device uploads them when they change.
class Texture {
public:
    enum class Wrap { Clamp, Repeat };

    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

    explicit Texture(Picture picture)
        : _size(picture.width, picture.height), _picture(std::move(picture)) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// One that a camera draws into. It lives on the device alone, so its picture is empty.
    static std::shared_ptr<Texture> RenderTarget(int width, int height) {
        auto texture = std::make_shared<Texture>(Picture{});
        texture->_size = {width, height};
        return texture;
    }

    Id GetId() const { return _id; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    bool IsRenderTarget() const { return _picture.pixels.empty(); }

    const Picture& Pixels() const { return _picture; }
    /// Changes reach the screen after Apply. The size must stay as it is.
    Picture& Pixels() { return _picture; }
    void Apply() { ++_version; }
    /// Goes up with every Apply.
    std::uint32_t Version() const { return _version; }

private:
    Id _id = NewId();
    glm::ivec2 _size;
    Picture _picture;
    std::uint32_t _version = 0;
};

}  // namespace veil
