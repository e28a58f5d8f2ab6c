/*
 * Keeps preferences in one SQLite table through four prepared statements that live as long as the
 * connection. Opening tries the file, then a fresh file once a bad one is moved aside, then a
 * database in memory, so callers can go on reading and writing after a failure. Getters go through
 * readValue() and writes through finish(); both leave the statement reset and unbound for the next
 * call. The store's mutex is held from binding to reset, because all callers share those
 * statements. The shared store has a second lock, taken before the store's own.
 */
#include "engine/platform/PrefStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace vr {
namespace fs = std::filesystem;

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    // Both calls accept null. sqlite3_close_v2 also puts off the close while a statement is still
    // open.
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, Closer>;

constexpr const char* kMemory = ":memory:";
// `value` has no declared type, so SQLite keeps each value in the type it was bound with, and the
// getters rely on that to tell types apart. In a REAL column the integer 1 would come back as 1.0.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool heldElsewhere(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261, and
    // 261 & 0xff is 5, SQLITE_BUSY. Without the mask, open() would move a healthy file aside.
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// The first row's text of a one-column statement.
std::optional<std::string> queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // Null means the query failed or gave no row; a NULL column comes back as an empty string.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    Stmt s(raw);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = sqlite3_column_text(s.get(), 0);
    // The text belongs to the statement, so it is copied before `s` finalizes it.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

void bindKey(sqlite3_stmt* s, std::string_view key) {
    // The length is passed because a string_view need not end in a null; SQLITE_TRANSIENT makes
    // SQLite copy the bytes.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a bound statement to its end and clears it for the next use.
bool finish(sqlite3* db, sqlite3_stmt* s, const std::string& failure) {
    const int rc = sqlite3_step(s);
    // Resetting after a failed step reports the same error again, so sqlite3_errmsg below still
    // describes it. A reset keeps the bindings, hence the separate clear.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    Log::error(failure + ": " + sqlite3_errmsg(db));
    return false;
}

// Local time to the second, 15 characters. Two calls within one second give the same text, which
// is why moveAside() can add a counter.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// += extends the file name itself, "a.db" to "a.db-wal"; /= would add a directory level.
fs::path withSuffix(fs::path p, const std::string& suffix) { return p += suffix; }

// SQLite finds these files by name beside the database, so the suffixes must match its own.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames the store and its journal files to "<file>.bad-<time>[-n]"; nothing is deleted.
std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code ec;
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = withSuffix(file, ".bad-" + timestamp() + (n ? "-" + std::to_string(n) : ""));
        // A stray -wal counts as a taken name too, since SQLite would pair it with the renamed
        // store. On a clash the name gets -1, then -2, up to -1000 before giving up.
        if (!fs::exists(aside, ec) && !fs::exists(withSuffix(aside, "-wal"), ec)) break;
        if (n == 1000) return std::nullopt;
    }
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    // A journal left beside a fresh store would be replayed into it: it goes along.
    for (const char* suffix : kCompanions) {
        const fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, withSuffix(aside, suffix), ec);
        if (ec) return std::nullopt;
    }
    return aside;
}

// Why a store did not open, and whether another process holding it is the reason (then the
// file is fine and must stay where it is).
struct OpenError {
    std::string message;
    bool inUse = false;
};

} // namespace

struct PrefStore::Db {
    std::unique_ptr<sqlite3, Closer> handle; // first: closed after the statements
    Stmt select, upsert, remove, clear;

    sqlite3* get() const { return handle.get(); }

    // An open, checked store, or null with `failure` set.
    static std::unique_ptr<Db> open(const std::string& path, Durability durability, OpenError& failure) {
        auto db = std::make_unique<Db>();
        sqlite3* raw = nullptr;
        // NOMUTEX drops SQLite's lock on the connection; PrefStore::mutex_ stands in for it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        // SQLite can return a handle even when opening fails. Owning it first gets it closed and
        // lets fail() read its message.
        db->handle.reset(raw);
        if (rc != SQLITE_OK) return db->fail(failure, rc);
        sqlite3_extended_result_codes(raw, 1);
        // Waits up to two seconds for another connection's lock before reporting SQLITE_BUSY, so a
        // short write elsewhere does not send this run to memory.
        sqlite3_busy_timeout(raw, 2000);
        // SQLite may open a write-protected file read-only although READWRITE was asked, and still
        // return SQLITE_OK. inUse stays false here, so open() goes on to move the file aside.
        if (path != kMemory && sqlite3_db_readonly(raw, "main") == 1) {
            failure.message = "the file is read-only";
            return nullptr;
        }
        // Until the file has passed its check, closing must not fold a journal into it or
        // delete the journal: a bad store is kept as it was found.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A sound file yields the single row "ok"; otherwise the first row describes a problem. An
        // empty optional also differs from "ok", so a check that could not run enters here too.
        if (auto check = queryText(raw, "PRAGMA quick_check"); check != "ok") {
            if (!check) return db->fail(failure, sqlite3_errcode(raw));
            failure.message = "integrity check failed: " + *check;
            return nullptr;
        }
        // Switching to WAL writes to the file, so it has to wait until the check has passed.
        const std::string pragmas = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") +
                                    (durability == Durability::Full ? "FULL" : "NORMAL");
        if (int r = sqlite3_exec(raw, pragmas.c_str(), nullptr, nullptr, nullptr); r != SQLITE_OK)
            return db->fail(failure, r);
        if (int r = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr); r != SQLITE_OK) return db->fail(failure, r);
        // Preparing looks up the table by name, so the schema must be in place first.
        const bool prepared = db->prepare(db->select, "SELECT value FROM prefs WHERE key = ?1") &&
                              db->prepare(db->upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
                              db->prepare(db->remove, "DELETE FROM prefs WHERE key = ?1") &&
                              db->prepare(db->clear, "DELETE FROM prefs");
        if (!prepared) return db->fail(failure, sqlite3_errcode(raw));
        // The store is accepted: from here closing may fold the journal in and remove it again.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return db;
    }

private:
    // Reads the message while the handle is still open, as the caller's Db is destroyed on return.
    // Without a handle the text comes from the code alone.
    std::unique_ptr<Db> fail(OpenError& failure, int rc) {
        failure.message = handle ? sqlite3_errmsg(handle.get()) : sqlite3_errstr(rc);
        failure.inUse = heldElsewhere(rc);
        return nullptr;
    }
    bool prepare(Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        // PERSISTENT tells SQLite the statement will be kept for long, so it spares its small
        // lookaside memory.
        const int rc = sqlite3_prepare_v3(handle.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    }
};

namespace {

struct Shared {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store;
};
// The static is built once even when threads race to the first call, and the store in it closes at
// program exit.
Shared& shared() {
    static Shared s;
    return s;
}

// Reads the value of `key` with `f(statement)` when there is one.
template <class T, class F>
T readValue(sqlite3* db, sqlite3_stmt* s, std::string_view key, T fallback, F&& f) {
    bindKey(s, key);
    const int rc = sqlite3_step(s);
    T out = rc == SQLITE_ROW ? f(s, std::move(fallback)) : std::move(fallback);
    // SQLITE_DONE only means the key is missing and is not logged. Other codes are read errors,
    // which also give the fallback.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::error("Reading preference \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db));
    // Must follow `f`: the column text it copies is valid only until the reset.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

} // namespace

PrefStore::PrefStore(fs::path file, Durability durability) : durability_(durability) { open(std::move(file)); }

PrefStore::~PrefStore() = default;

PrefStore& PrefStore::instance() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    // Does nothing if openShared() came first: its file stays in use.
    if (!s.store) s.store = std::make_unique<PrefStore>(DataPaths::prefsFile());
    return *s.store;
}

PrefStore& PrefStore::openShared(fs::path file) {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.store) {
        s.store = std::make_unique<PrefStore>(std::move(file));
    } else {
        // Holds off other threads' reads and writes while open() replaces db_ inside the same
        // object.
        std::lock_guard storeLock(s.store->mutex_);
        s.store->open(std::move(file));
    }
    return *s.store;
}

// Needs mutex_ held, except in the constructor, where no other thread can have the object yet.
void PrefStore::open(fs::path file) {
    // Closed before the new open, since `file` may be the same path.
    db_.reset();
    file_ = std::move(file);
    persistent_ = true;
    movedAside_.reset();
    std::error_code ec;
    // The error is not looked at here: a missing directory makes the open below fail, and that is
    // logged.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const std::string where = "Preference store " + file_.string();

    OpenError failure;
    if ((db_ = Db::open(file_.string(), durability_, failure))) return;
    if (failure.inUse) {
        Log::error(where + " is in use elsewhere (" + failure.message + "); this run's preferences stay in memory");
        return openInMemory();
    }
    // With no file on disk there is nothing to keep, so moving aside is skipped.
    if (!fs::exists(file_, ec)) {
        Log::error(where + " cannot be created (" + failure.message + "); this run's preferences stay in memory");
        return openInMemory();
    }
    movedAside_ = moveAside(file_);
    if (!movedAside_) {
        Log::error(where + " cannot be opened (" + failure.message +
                   ") nor moved aside; this run's preferences stay in memory");
        return openInMemory();
    }
    OpenError second;
    if ((db_ = Db::open(file_.string(), durability_, second))) {
        Log::error(where + " cannot be opened (" + failure.message + "); kept it as " + movedAside_->string() +
                   " and started a fresh store");
        return;
    }
    Log::error(where + " cannot be opened (" + failure.message + "; kept it as " + movedAside_->string() +
               "), nor can a fresh one (" + second.message + "); this run's preferences stay in memory");
    openInMemory();
}

void PrefStore::openInMemory() {
    persistent_ = false;
    OpenError failure;
    // Should this fail as well, db_ is null: getters then return their defaults and setters false.
    db_ = Db::open(kMemory, durability_, failure);
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    return readValue(db_->get(), db_->select.get(), key, defaultValue, [](sqlite3_stmt* s, int fallback) {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 v = sqlite3_column_int64(s, 0);
        // Out-of-range integers read as the default instead of wrapping: 3000000000 cast to int
        // would give -1294967296.
        return v < INT_MIN || v > INT_MAX ? fallback : static_cast<int>(v);
    });
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    return readValue(db_->get(), db_->select.get(), key, defaultValue, [](sqlite3_stmt* s, float fallback) {
        // Integers are not converted: after setInt(k, 1), getFloat(k, 0.5f) returns 0.5.
        return sqlite3_column_type(s, 0) == SQLITE_FLOAT ? static_cast<float>(sqlite3_column_double(s, 0)) : fallback;
    });
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return std::string(defaultValue);
    auto asText = [](sqlite3_stmt* s, std::string fallback) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return fallback;
        // Text is fetched before its byte count, so the count fits the UTF-8 form. Using the count
        // keeps embedded nulls.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    };
    return readValue(db_->get(), db_->select.get(), key, std::string(defaultValue), asText);
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    // A row of any type counts, so this can be true while getInt() still returns its default.
    return readValue(db_->get(), db_->select.get(), key, false, [](sqlite3_stmt*, bool) { return true; });
}

bool PrefStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    bindKey(db_->upsert.get(), key);
    sqlite3_bind_int64(db_->upsert.get(), 2, value);
    return finish(db_->get(), db_->upsert.get(), "Preference \"" + std::string(key) + "\" not saved");
}

bool PrefStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    bindKey(db_->upsert.get(), key);
    // SQLite stores a NaN as NULL, which getFloat() reads as the default.
    sqlite3_bind_double(db_->upsert.get(), 2, value);
    return finish(db_->get(), db_->upsert.get(), "Preference \"" + std::string(key) + "\" not saved");
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    bindKey(db_->upsert.get(), key);
    sqlite3_bind_text(db_->upsert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return finish(db_->get(), db_->upsert.get(), "Preference \"" + std::string(key) + "\" not saved");
}

bool PrefStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    bindKey(db_->remove.get(), key);
    // Deleting a key that is not there also ends in SQLITE_DONE and returns true.
    return finish(db_->get(), db_->remove.get(), "Preference \"" + std::string(key) + "\" not deleted");
}

bool PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    return finish(db_->get(), db_->clear.get(), "Preferences not cleared");
}

void PrefStore::save() {
    std::lock_guard lock(mutex_);
    // PASSIVE never waits for other connections; what it cannot copy now stays in the journal for
    // a later checkpoint.
    if (db_ && persistent_) sqlite3_wal_checkpoint_v2(db_->get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace vr
