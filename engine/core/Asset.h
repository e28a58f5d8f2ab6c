#pragma once
#include <string>

namespace vr {

// Base of every loaded resource (templates, textures, clips, texts). The asset cache shares
// them; `path` is the resource path they were loaded from, without extension.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

} // namespace vr
