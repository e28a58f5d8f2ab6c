#pragma once

namespace vr {

// Shader sources, written to compile as GLSL 3.30 core and as GLSL ES 3.00 (the prefix picks
// the version line and precision).
struct GlShaders {
    static const char* desktopPrefix;
    static const char* esPrefix;
    static const char* litVertex;
    static const char* particleVertex; // with litFragment
    static const char* litFragment;
    static const char* depthVertex;
    static const char* depthFragment;
    static const char* spriteVertex;
    static const char* spriteFragment;
    static const char* highlightFragment; // with spriteVertex
    static const char* maskFragment;      // with spriteVertex
    static const char* skyVertex;
    static const char* skyFragment;
};

} // namespace vr
