#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vr {

// The preference store: int, float and string values by key, in one SQLite table (WAL). Each
// write is its own transaction, committed before the call returns, so a crash never loses a
// value that was set. A file that cannot be opened or is corrupt is moved aside (kept), the
// problem logged, and a fresh store starts. Safe to call from any thread.
class PrefStore {
public:
    // Normal (the default): a commit survives the game being killed at any instant; after a
    // power cut the store is intact but may miss the writes since the last save(). Full also
    // survives a power cut, for an fsync per write (0.15 ms on an idle disk, 4 ms on a busy one).
    enum class Durability { Normal, Full };

    explicit PrefStore(std::filesystem::path file, Durability durability = Durability::Normal);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The game's one store: DataPaths::prefsFile(), opened on first use.
    static PrefStore& instance();
    // Opens the shared store at `file` now (the executable, once it knows the data dir).
    // The instance stays the same object, so references to it remain good.
    static PrefStore& openShared(std::filesystem::path file);

    // Values of another type, or missing keys, read as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // False (and an error logged) when the write did not reach the store.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Writes are committed already; this also syncs them to the disk and folds the journal
    // into the main file (call it when the game pauses or quits).
    void save();

    const std::filesystem::path& file() const { return file_; }
    // False when even a fresh file could not be made: values then last only for this run.
    bool persistent() const { return persistent_; }
    // Where an unreadable store was moved, when it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    struct Db;
    void open(std::filesystem::path file);
    void openInMemory();

    Durability durability_;
    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    bool persistent_ = true;
    std::optional<std::filesystem::path> movedAside_;
    mutable std::mutex mutex_;
};

} // namespace vr
