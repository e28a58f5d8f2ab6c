#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace vr {

// Raw text or bytes (.json, .txt, .bytes, .csv).
class TextAsset : public Asset {
public:
    std::string text; // the file's bytes, unchanged
};

} // namespace vr
