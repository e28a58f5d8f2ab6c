/*
 * Compiles a vertex and a fragment stage, links them into one GL program and caches its uniform
 * locations by name. Failures are logged with the driver's text and leave no GL object behind. A
 * context must be current throughout, and uniform lookups need a successful build first.
 */
#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace vr {
namespace {

GLuint compile(GLenum kind, const char* label, const char* prefix, const char* body) {
    const GLuint shader = glCreateShader(kind);
    // GL reads both strings as one source, so defines in the prefix can steer the body.
    const char* parts[] = {prefix, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so a reported length of 0 still logs as an empty string.
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::error(std::string("Shader \"") + label + (kind == GL_VERTEX_SHADER ? "\" vertex" : "\" fragment") +
               " stage does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* label, const char* prefix, const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, label, prefix, vertex);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, label, prefix, fragment) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    Log::error(std::string("Shader \"") + label + "\" does not link: " + log);
    glDeleteProgram(id_);
    // Keeps the destructor from deleting the name again.
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    // A missing name caches -1, which glUniform calls ignore.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace vr
