#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace vr {

// A linked GL program with cached uniform locations.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    ~GlProgram();

    // False with one error (naming `label` and the compiler's log) on failure.
    bool build(const char* label, const char* prefix, const char* vertex, const char* fragment);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }
    // Dropped without GL calls (the context is gone).
    void abandon() { id_ = 0; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace vr
