#pragma once
#include <string>

// One skin of one character: the asset paths that make it up.
struct SkinConfigData {
    int roleId = 0;
    int skinIndex = 0;
    std::string skinModelPath;
    std::string materialPath; // empty: the model keeps its own materials
    std::string texPath;
    std::string animControllerPath;

    // "roleId:{0}  skinIndex:{1}  skinModelPath:{2}"
    std::string ToString() const;
};
