/*
 * Compiles and links a pair of shaders and remembers their uniform locations by name, throwing a
 * FatalError with the driver's log when a step fails.
 */
#include "platform/gl/GlProgram.h"

#include "engine/core/Log.h"

namespace veil::gl {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is filled with zeros and printed through c_str(), so the message ends where the
        // driver's text does.
        std::string log(4096, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw FatalError(fmt::format("the {} shader '{}' does not build: {}",
                                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name,
                                     log.c_str()));
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertex, const char* fragment,
                     const std::string& defines) {
    // GLSL ES wants the version on the very first line, so it goes ahead of the defines, and both
    // stages get the same ones.
    const std::string header = "#version 300 es\n" + defines;
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, header + vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, header + fragment);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // A shader that is still attached is merely marked here; GL drops it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log(4096, '\0');
        glGetProgramInfoLog(_id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw FatalError(fmt::format("the shaders '{}' do not link: {}", name, log.c_str()));
    }
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

// Locations belong to one program, so they move together with its id. The program held before
// passes to `other` and is deleted with it.
GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    std::swap(_id, other._id);
    std::swap(_uniforms, other._uniforms);
    return *this;
}

GLint GlProgram::operator[](const char* uniform) {
    const auto found = _uniforms.find(uniform);
    if (found != _uniforms.end()) return found->second;
    // A result of -1 is kept too, so an unused uniform is also looked up once. GL ignores writes
    // to -1, which lets callers set uniforms that a variant lacks.
    const GLint location = glGetUniformLocation(_id, uniform);
    _uniforms.emplace(uniform, location);
    return location;
}

}  // namespace veil::gl
