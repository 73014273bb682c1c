#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace veil {

/// A hidden window with a current GLES 3.0 context, for tools and tests that draw without a
/// screen. It asks SDL for its off-screen driver unless another one was chosen.
class OffscreenContext {
public:
    /// None, with the reason in `whyNot`, when no context can be had here.
    static std::unique_ptr<OffscreenContext> Open(glm::ivec2 size, std::string* whyNot = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    glm::ivec2 Size() const { return _size; }

private:
    OffscreenContext() = default;

    void* _window = nullptr;
    void* _context = nullptr;
    glm::ivec2 _size{0, 0};
};

}  // namespace veil
