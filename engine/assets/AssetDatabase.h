#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Asset.h"

namespace vr {

// How one asset type is read: the file extensions it accepts (lower case, with the dot) and
// a loader that returns nothing (after logging why) on bad data.
struct AssetLoader {
    std::type_index type = typeid(void);
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& resourcePath)> load;
    std::string name; // for log lines ("Template"); empty: the first extension
};

// The resource tree below assets/. A resource path is "/"-separated, relative, and its
// extension is ignored: lookup is by (path without extension, asset type). Loaded assets are
// cached and shared.
class AssetDatabase {
public:
    static AssetDatabase& instance();

    // Default root: $VITALRUN_ASSETS, else <executable dir>/../assets, else ./assets, else the
    // tree the build was made from (the first of these holding buildNumber.txt).
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const;

    // The checked form of a resource path: no "..", not absolute, no backslashes, no empty
    // parts; the extension of the last part removed (when a loader knows it, so stems may
    // hold dots). Nothing when the path is unsafe.
    static std::optional<std::string> normalize(std::string_view resourcePath);

    // The file for (path, type), or nothing. Logs nothing: callers decide.
    std::optional<std::filesystem::path> find(std::string_view resourcePath, std::type_index type) const;
    // Whether load would give an asset: a cached one answers without touching the disk.
    bool exists(std::string_view resourcePath, std::type_index type) const;

    // Cached load; a missing or malformed asset logs one error naming the file and gives null.
    std::shared_ptr<Asset> load(std::string_view resourcePath, std::type_index type);
    template <class T>
    std::shared_ptr<T> load(std::string_view resourcePath) {
        return std::dynamic_pointer_cast<T>(load(resourcePath, typeid(T)));
    }
    // Resource paths (without extension) of every asset of `type` directly in `folder`, sorted.
    std::vector<std::string> list(std::string_view folder, std::type_index type) const;

    void clearCache();
    // Resource paths of the cached assets, sorted (memory checks).
    std::vector<std::string> cachedPaths() const;
    // Drops the cached copy of one asset (after its file was rewritten); others stay cached.
    void forget(std::string_view resourcePath, std::type_index type);
    static bool registerLoader(AssetLoader loader);
    static const AssetLoader* loaderFor(std::type_index type);

    // A whole file's bytes; nothing (and one error naming it) when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& file);

private:
    AssetDatabase();
    bool insideRoot(const std::filesystem::path& file) const;

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache_;
};

} // namespace vr
