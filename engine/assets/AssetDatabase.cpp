/*
 * Finds, loads and caches assets by a relative resource path and a type. Names pass through
 * normalize first, so that "a/b" and "a/b.prefab" share one cache key; find then tries each
 * extension of the type's loader below the root, and load runs the loader and stores the result.
 * Two locks are at work: mutex_ guards the cache, and the registry has its own for the loaders
 * that other source files add during static initialisation. Neither is held while a loader runs,
 * because a loader may load further assets through the same database.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"

namespace vr {
namespace fs = std::filesystem;

namespace {

struct LoaderRegistry {
    std::mutex mutex;
    std::map<std::type_index, AssetLoader> byType;
};

// A function-local static is built on first use, so registerLoader works from static initialisers
// in any source file, whatever order they run in.
LoaderRegistry& loaders() {
    static LoaderRegistry registry;
    return registry;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Asks the loaders of every type, not just the one being looked up, so normalize gives the same
// result for a path whichever type is wanted.
bool knownExtension(std::string_view ext) {
    auto& r = loaders();
    std::lock_guard lock(r.mutex);
    const std::string e = lower(std::string(ext));
    for (auto& [type, loader] : r.byType)
        if (std::find(loader.extensions.begin(), loader.extensions.end(), e) != loader.extensions.end()) return true;
    return false;
}

std::string loaderName(const AssetLoader& loader) {
    if (!loader.name.empty()) return loader.name;
    return loader.extensions.empty() ? std::string("asset") : loader.extensions.front();
}

// A folder is our resource tree when it holds the build number file at its top.
bool isResourceTree(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "buildNumber.txt", ec);
}

// $VITALRUN_ASSETS, else a tree beside the executable (bin/../assets), else an installed one
// (bin/../share/vitalrun/assets), else ./assets, else the tree this build was made from.
fs::path discoverRoot() {
    // The environment variable wins outright: its folder is taken without the build number check
    // that the candidates below go through.
    if (const char* env = std::getenv("VITALRUN_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::vector<fs::path> candidates;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the binary: /opt/game/bin/run gives /opt/game, hence /opt/game/assets.
        // Where /proc/self/exe can't be read, ec is set and both of these candidates are left out.
        const fs::path prefix = exe.parent_path().parent_path();
        candidates.push_back(prefix / "assets");
        candidates.push_back(prefix / "share" / "vitalrun" / "assets");
    }
    candidates.push_back(fs::current_path(ec) / "assets");
    candidates.push_back(VR_SOURCE_ASSETS);
    for (const auto& dir : candidates)
        if (isResourceTree(dir)) return dir;
    // With no tree found there is still a root, so later lookups fail with an error that names
    // this folder.
    return fs::current_path(ec) / "assets";
}

} // namespace

// Function statics are destroyed in reverse order of construction, so touching the table first
// makes it go last.
AssetDatabase& AssetDatabase::instance() {
    // Cached templates hold objects: the slot table must outlive the cache.
    ObjectTable::instance();
    static AssetDatabase db;
    return db;
}

AssetDatabase::AssetDatabase() { setRoot(discoverRoot()); }

void AssetDatabase::setRoot(fs::path root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    // The root is also kept in resolved form, since insideRoot compares it with resolved file
    // paths. If it can't be resolved, the path as given stands in.
    canonicalRoot_ = ec ? root_ : canonical;
    // Cache keys are relative to the root, so entries from the old root would answer for files of
    // the new one.
    cache_.clear();
}

const fs::path& AssetDatabase::root() const { return root_; }

std::optional<std::string> AssetDatabase::normalize(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    size_t start = 0;
    std::string_view last;
    // The bound is <= so that a trailing slash yields one last empty part: "a/" is refused just
    // like "a//b".
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        last = part;
        start = slash + 1;
    }
    std::string out(path);
    const size_t dot = last.rfind('.');
    // Example: "ui/menu.prefab" has 14 characters, its last part 11 with the dot at 4, so 14 - (11
    // - 4) = 7 remain: "ui/menu". A name such as "level.1" stays whole unless a loader claims
    // ".1", and dot > 0 keeps a name that is nothing but an extension.
    if (dot != std::string_view::npos && dot > 0 && knownExtension(last.substr(dot)))
        out.resize(out.size() - (last.size() - dot));
    return out;
}

bool AssetDatabase::insideRoot(const fs::path& file) const {
    // Symbolic links inside the tree must not lead out of it.
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // The comparison goes part by part, not by characters, so /x/assets2 does not count as lying
    // inside /x/assets.
    auto [rootEnd, fileIt] = std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot_.end();
}

std::optional<fs::path> AssetDatabase::find(std::string_view resourcePath, std::type_index type) const {
    const auto norm = normalize(resourcePath);
    const AssetLoader* loader = loaderFor(type);
    if (!norm || !loader) return std::nullopt;
    // Extensions are tried in the order the loader lists them; the first existing file inside the
    // root wins.
    for (const auto& ext : loader->extensions) {
        fs::path file = root_ / (*norm + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec) && insideRoot(file)) return file;
    }
    return std::nullopt;
}

bool AssetDatabase::exists(std::string_view resourcePath, std::type_index type) const {
    if (const auto norm = normalize(resourcePath)) {
        std::lock_guard lock(mutex_);
        if (cache_.contains(std::make_pair(*norm, type))) return true;
    }
    return find(resourcePath, type).has_value();
}

std::shared_ptr<Asset> AssetDatabase::load(std::string_view resourcePath, std::type_index type) {
    const auto norm = normalize(resourcePath);
    if (!norm) {
        Log::error("Unsafe resource path \"" + std::string(resourcePath) +
                   "\" (a relative \"/\"-separated path inside the resource tree is expected)");
        return nullptr;
    }
    const auto key = std::make_pair(*norm, type);
    {
        // The lock covers the lookup alone. The mutex is not recursive, so holding it during
        // loader->load would deadlock as soon as a template loads a nested one.
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    }
    const AssetLoader* loader = loaderFor(type);
    if (!loader) {
        Log::error("Cannot load \"" + *norm + "\": no loader for asset type " + type.name());
        return nullptr;
    }
    const auto file = find(*norm, type);
    if (!file) {
        Log::error("Asset not found: \"" + *norm + "\" (" + loaderName(*loader) + ") in " + root_.string());
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->load(*file, *norm);
    } catch (const std::exception& e) {
        Log::error("Loading " + file->string() + " failed: " + e.what());
        return nullptr;
    }
    // Failures are not cached, so the next call tries the disk again.
    if (!asset) return nullptr; // the loader said why
    asset->setPath(*norm);
    std::lock_guard lock(mutex_);
    // If another thread, or a nested load, stored this key in the meantime, emplace keeps that
    // entry and it is returned, so that callers share one object.
    return cache_.emplace(key, std::move(asset)).first->second;
}

std::vector<std::string> AssetDatabase::list(std::string_view folder, std::type_index type) const {
    std::vector<std::string> out;
    const AssetLoader* loader = loaderFor(type);
    std::optional<std::string> norm = folder.empty() ? std::optional<std::string>("") : normalize(folder);
    if (!loader || !norm) return out;
    const fs::path dir = norm->empty() ? root_ : root_ / *norm;
    std::error_code ec;
    // A folder that is missing or can't be opened sets ec, which ends the loop at once and gives
    // an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        const auto& exts = loader->extensions;
        if (std::find(exts.begin(), exts.end(), lower(p.extension().string())) == exts.end()) continue;
        const std::string stem = p.stem().string();
        out.push_back(norm->empty() ? stem : *norm + "/" + stem);
    }
    std::sort(out.begin(), out.end());
    // Two files that differ only in extension, both accepted by the loader, give the same resource
    // path; after sorting they are neighbours and collapse into one.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> AssetDatabase::cachedPaths() const {
    std::vector<std::string> out;
    {
        std::lock_guard lock(mutex_);
        // A path cached under two types appears twice.
        for (const auto& [key, asset] : cache_) out.push_back(key.first);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void AssetDatabase::clearCache() {
    decltype(cache_) old;
    {
        std::lock_guard lock(mutex_);
        old.swap(cache_);
    }
    // Freed outside the lock: an asset's destructor may reach the database again.
}

void AssetDatabase::forget(std::string_view resourcePath, std::type_index type) {
    const auto norm = normalize(resourcePath);
    if (!norm) return;
    std::shared_ptr<Asset> old;
    {
        std::lock_guard lock(mutex_);
        const auto it = cache_.find(std::make_pair(*norm, type));
        if (it == cache_.end()) return;
        // Moving the pointer out before the erase keeps the asset alive until the lock is
        // released. Callers who still hold it keep their copy.
        old = std::move(it->second);
        cache_.erase(it);
    }
    // Freed outside the lock, as in clearCache.
}

// Extensions are stored in lower case because knownExtension and list compare them with lowered
// text. Registering a type again replaces its loader. The result is always true, so a
// namespace-scope constant can be initialised by the call.
bool AssetDatabase::registerLoader(AssetLoader loader) {
    for (auto& ext : loader.extensions) ext = lower(ext);
    auto& r = loaders();
    std::lock_guard lock(r.mutex);
    const std::type_index type = loader.type;
    r.byType[type] = std::move(loader);
    return true;
}

const AssetLoader* AssetDatabase::loaderFor(std::type_index type) {
    auto& r = loaders();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    // The pointer stays valid after the lock is released: map nodes don't move when other types
    // are added, and nothing here removes one.
    return it == r.byType.end() ? nullptr : &it->second;
}

std::optional<std::string> AssetDatabase::readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Cannot open " + file.string());
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit of the output stream, not of `in`, so it is returned as an
    // empty string and not as an error.
    if (in.bad()) {
        Log::error("Cannot read " + file.string());
        return std::nullopt;
    }
    return std::move(bytes).str();
}

} // namespace vr
