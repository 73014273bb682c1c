#pragma once

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace veil::gl {

/// A linked pair of shaders, with its uniforms looked up once.
class GlProgram {
public:
    GlProgram() = default;
    /// `defines` are put after the version line. A shader that does not build is a FatalError,
    /// since nothing can be drawn without it.
    GlProgram(const std::string& name, const char* vertex, const char* fragment,
              const std::string& defines = {});
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept { *this = std::move(other); }
    GlProgram& operator=(GlProgram&& other) noexcept;

    GLuint Id() const { return _id; }
    /// -1 for a uniform that the program does not use.
    GLint operator[](const char* uniform);

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace veil::gl
