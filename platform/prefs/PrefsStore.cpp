#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// Marks our files so that a database written by something else is not mistaken for ours.
constexpr int32_t kApplicationId = 0x424C4B50;  // "BLKP"
constexpr int32_t kSchemaVersion = 1;
// Opening happens before the first frame and may wait longer for a lock than a write may.
constexpr int kOpenWaitMs = PrefsStore::kCloseWaitMs;

enum class StoredType : int { Int = 0, Float = 1, String = 2 };

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Runs one statement that returns a single value; nullopt with `err` set on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& err)
{
    sqlite3_stmt* st = nullptr;
    err = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (err != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    err = sqlite3_step(st);
    if (err == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        err = SQLITE_OK;
    } else if (err == SQLITE_DONE) {
        out = "";
        err = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return out;
}

bool Exec(sqlite3* db, const char* sql, std::string& why)
{
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        why = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

}  // namespace

struct PrefsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    size_t commits = 0; // transactions committed through this handle

    ~Connection()
    {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        if (db) sqlite3_close_v2(db);
    }
};

namespace {

// Result of trying to use the file at a path as our store.
struct Attempt {
    enum Kind { Ok, Bad, Failed } kind = Failed;
    std::string why;  // for Bad: what is wrong with the file; for Failed: the system error
    int rc = SQLITE_OK;  // for Failed: SQLite's result code, when it gave one
    int sysErrno = 0;    // for Failed: the system error behind it, when there was one
};

Attempt Failure(sqlite3* db, std::string why)
{
    Attempt a{Attempt::Failed, std::move(why)};
    if (db) {
        a.rc = sqlite3_extended_errcode(db);
        a.sysErrno = sqlite3_system_errno(db);
    }
    return a;
}

// Loads every row into `values`. Rows whose stored form does not match their type are
// skipped: a bad saved value reads as its default.
bool LoadRows(sqlite3* db, std::map<std::string, PrefsStore::Value, std::less<>>& values,
              std::string& why)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(st, 0));
        int type = sqlite3_column_int(st, 1);
        int storage = sqlite3_column_type(st, 2);
        if (type == int(StoredType::Int) && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                continue;
            values[key] = int32_t(v);
        } else if (type == int(StoredType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values[key] = float(sqlite3_column_double(st, 2));
        } else if (type == int(StoredType::Float) && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (type == int(StoredType::String) && storage == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(st, 2);
            values[key] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 2));
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

bool IsFileDamage(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A plain SQLITE_ERROR from the fixed pragmas that first read an opened file means its header or
// schema cannot be understood (say, an unknown schema format number): the file is bad too.
bool IsUnreadableFile(int rc)
{
    return IsFileDamage(rc) || (rc & 0xff) == SQLITE_ERROR;
}

// Opens `path` read-write, checks it and prepares it; `conn` holds the handle on success.
Attempt TryOpen(const std::string& path, std::unique_ptr<PrefsStore::Connection>& conn,
                std::map<std::string, PrefsStore::Value, std::less<>>& values)
{
    std::error_code ec;
    uintmax_t size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    if (!ec && size > PrefsStore::kMaxFileBytes)
        return {Attempt::Bad, "is larger than " + std::to_string(PrefsStore::kMaxFileBytes) + " bytes"};

    auto c = std::make_unique<PrefsStore::Connection>();
    int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(c->db, c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, kOpenWaitMs);

    int err = SQLITE_OK;
    // The first read of the file: tells a non-database apart at once.
    auto check = QueryText(c->db, "PRAGMA integrity_check", err);
    if (!check) {
        if (IsUnreadableFile(err)) return {Attempt::Bad, std::string("is not a readable database (") + sqlite3_errstr(err) + ")"};
        return Failure(c->db, sqlite3_errmsg(c->db));
    }
    if (*check != "ok") return {Attempt::Bad, "failed its integrity check (" + check->substr(0, 200) + ")"};
    // A header asking for a newer writer makes SQLite open the file read-only; when the system
    // would let us write it, such a file cannot serve as the store.
    if (sqlite3_db_readonly(c->db, "main") == 1 && ::access(path.c_str(), W_OK) == 0)
        return {Attempt::Bad, "has a file format this build cannot write"};

    auto appId = QueryText(c->db, "PRAGMA application_id", err);
    auto version = QueryText(c->db, "PRAGMA user_version", err);
    auto tables = QueryText(c->db, "SELECT count(*) FROM sqlite_master", err);
    if (!appId || !version || !tables) {
        if (IsUnreadableFile(err)) return {Attempt::Bad, std::string("is damaged (") + sqlite3_errstr(err) + ")"};
        return Failure(c->db, sqlite3_errmsg(c->db));
    }

    std::string why;
    bool fresh = *appId == "0" && *version == "0" && *tables == "0";
    if (fresh) {
        if (!Exec(c->db,
                  "PRAGMA journal_mode=WAL;"
                  "BEGIN;"
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                  "PRAGMA application_id=1112296272;"
                  "PRAGMA user_version=1;"
                  "COMMIT;",
                  why))
            return Failure(c->db, "cannot create the store: " + why);
        static_assert(kApplicationId == 1112296272);
        static_assert(kSchemaVersion == 1);
    } else {
        if (*appId != std::to_string(kApplicationId) || *version != std::to_string(kSchemaVersion))
            return {Attempt::Bad, "has an unknown schema (application id " + *appId + ", version " + *version + ")"};
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(c->db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return {Attempt::Bad, "has an unknown schema (no prefs table)"};
    }

    auto mode = QueryText(c->db, "PRAGMA journal_mode=WAL", err);
    if (!mode || *mode != "wal") return Failure(c->db, "cannot switch to write-ahead logging");
    if (!Exec(c->db, "PRAGMA synchronous=NORMAL", why)) return Failure(c->db, why);

    values.clear();
    if (!LoadRows(c->db, values, why)) return {Attempt::Bad, "cannot be read (" + why + ")"};

    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (sqlite3_prepare_v3(c->db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &c->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(c->db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &c->remove, nullptr) != SQLITE_OK)
        return Failure(c->db, sqlite3_errmsg(c->db));

    // From here on a frame never waits long for another program's lock: the write stays pending.
    sqlite3_busy_timeout(c->db, PrefsStore::kWriteWaitMs);
    sqlite3_commit_hook(
        c->db,
        [](void* connection) {
            ++static_cast<PrefsStore::Connection*>(connection)->commits;
            return 0; // let the commit go ahead
        },
        c.get());
    conn = std::move(c);
    return {Attempt::Ok, {}};
}

// Renames the file and its write-ahead companions aside; returns the new main path.
std::string MoveAside(const std::string& path)
{
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

bool Exists(const std::string& p)
{
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

uintmax_t SizeOf(const std::string& p)
{
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(p, ec);
    return ec ? 0 : size;
}

std::string FolderOf(const std::string& p)
{
    std::string parent = std::filesystem::path(p).parent_path().string();
    return parent.empty() ? "." : parent;
}

// An SQLite URI naming the file, so that open flags (mode, immutable) can be given with it.
std::string FileUri(const std::string& p, const char* query)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : p) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

bool LoadWith(const std::string& uri, std::map<std::string, PrefsStore::Value, std::less<>>& values,
              std::string& why)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, kOpenWaitMs);
        ok = LoadRows(db, values, why);
    } else {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    if (db) sqlite3_close_v2(db);
    if (!ok) values.clear();
    return ok;
}

// Loads a store this run may not write, creating no file beside it. A write-ahead log with
// changes in it can only be read through its shared-memory index; an index made just for this
// read is removed again (the caller owns the folder's lock, so no one else uses it). Without
// such a log the file alone holds everything and is read as immutable, touching nothing.
bool LoadWithoutWriting(const std::string& p, std::map<std::string, PrefsStore::Value, std::less<>>& values,
                        std::string& why)
{
    if (SizeOf(p + "-wal") > 0) {
        const bool hadIndex = Exists(p + "-shm");
        bool ok = LoadWith(FileUri(p, "mode=ro"), values, why);
        if (!hadIndex) {
            std::error_code ignored;
            std::filesystem::remove(p + "-shm", ignored);
        }
        if (ok) return true;
    }
    return LoadWith(FileUri(p, "immutable=1"), values, why);
}

// Why a sound store cannot be written this run, in words for the log.
std::string CannotWriteReason(const std::string& p, int rc, int sysErrno, const std::string& why)
{
    struct statvfs fs{};
    if (sysErrno == ENOSPC || (rc & 0xff) == SQLITE_FULL ||
        (::statvfs(FolderOf(p).c_str(), &fs) == 0 && fs.f_bavail == 0))
        return "is on a full disk";
    if (sysErrno == EROFS) return "is on a read-only file system";
    if (::access(p.c_str(), W_OK) != 0) return "is read-only";
    if (::access(FolderOf(p).c_str(), W_OK) != 0) return "is in a folder this run cannot write";
    return "cannot be written (" + why + ")";
}

// Side files no one can write (an older build made them read-only beside a read-only store)
// would stop every later run from saving. The caller owns the folder's lock: no game process
// is using them. A log that holds changes is kept: it is data.
void RemoveStaleSideFiles(const std::string& p)
{
    for (const char* suffix : {"-shm", "-wal"}) {
        const std::string side = p + suffix;
        if (!Exists(side) || ::access(side.c_str(), W_OK) == 0) continue;
        if (std::string(suffix) == "-wal" && SizeOf(side) > 0) continue;
        std::error_code ignored;
        std::filesystem::remove(side, ignored);
    }
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore()
{
    Close();
}

void PrefsStore::OpenInMemory()
{
    Close();
    values.clear();
    pending.clear();
    unsavedWhy.clear();
    path.clear();
    open = true;
}

PrefsStore::OpenReport PrefsStore::OpenReadOnly(OpenOutcome outcome, std::string message)
{
    OpenReport report;
    report.outcome = outcome;
    std::string why;
    bool loaded = outcome == OpenOutcome::ReadOnlyCopy ? LoadWith(FileUri(path, "mode=ro"), values, why)
                                                       : LoadWithoutWriting(path, values, why);
    if (!loaded) message += " (its values cannot be read either: " + why + "; starting with defaults)";
    if (outcome == OpenOutcome::ReadOnly) unsavedWhy = path + " " + unsavedWhy;
    report.message = std::move(message);
    return report;
}

PrefsStore::OpenReport PrefsStore::Open(const std::string& filePath)
{
    Close();
    values.clear();
    pending.clear();
    unsavedWhy.clear();
    path = filePath;
    open = true;
    OpenReport report;

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool existed = std::filesystem::exists(filePath, ec);
    const std::string cannotSave = "; this run reads the saved settings but cannot save changes";

    // One process owns the store at a time; a second one gets a read-only copy.
    lockFd = ::open((filePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        const int lockErrno = errno;
        // A folder this run cannot write may still hold a sound store, and its lock file.
        lockFd = ::open((filePath + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (lockFd >= 0 && ::flock(lockFd, LOCK_SH | LOCK_NB) != 0) {
            ::close(lockFd);
            lockFd = -1;
        }
        if (existed) {
            unsavedWhy = CannotWriteReason(filePath, SQLITE_OK, lockErrno, std::strerror(lockErrno));
            return OpenReadOnly(OpenOutcome::ReadOnly, "Preferences: " + filePath + " " + unsavedWhy + cannotSave);
        }
        unsavedWhy = "cannot use " + filePath + " (" + std::strerror(lockErrno) + ")";
        report.outcome = OpenOutcome::MemoryOnly;
        report.message = "Preferences: " + unsavedWhy + "; settings will not be saved this run";
        return report;
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        lockFd = -1;
        unsavedWhy = "another game process owns " + filePath;
        return OpenReadOnly(OpenOutcome::ReadOnlyCopy,
                            "Preferences: " + filePath +
                                " is in use by another game process; this run reads it but saves nothing");
    }

    // A file this run cannot write is read as it stands: opening it for writing would leave
    // side files that keep failing after the file is writable again.
    const std::string wal = filePath + "-wal";
    if (existed && (::access(filePath.c_str(), W_OK) != 0 ||
                    (SizeOf(wal) > 0 && ::access(wal.c_str(), W_OK) != 0))) {
        unsavedWhy = ::access(filePath.c_str(), W_OK) != 0 ? "is read-only" : "has a read-only write-ahead log";
        return OpenReadOnly(OpenOutcome::ReadOnly, "Preferences: " + filePath + " " + unsavedWhy + cannotSave);
    }
    RemoveStaleSideFiles(filePath);

    const bool hadLog = Exists(wal), hadIndex = Exists(filePath + "-shm");
    Attempt first = TryOpen(filePath, conn, values);
    if (first.kind == Attempt::Ok) {
        report.outcome = existed ? OpenOutcome::Opened : OpenOutcome::Created;
        return report;
    }
    conn.reset();
    values.clear();
    if (first.kind == Attempt::Failed) {
        // Side files the failed attempt began (a full disk takes the names, not the contents)
        // hold nothing: leave the folder as it was.
        std::error_code ignored;
        if (!hadLog && SizeOf(wal) == 0) std::filesystem::remove(wal, ignored);
        if (!hadIndex) std::filesystem::remove(filePath + "-shm", ignored);
    }
    if (first.kind == Attempt::Failed && existed) {
        // A sound store that cannot be written now (full disk, read-only folder) still holds
        // the player's settings: read them, and never move the file aside for it.
        unsavedWhy = CannotWriteReason(filePath, first.rc, first.sysErrno, first.why);
        return OpenReadOnly(OpenOutcome::ReadOnly, "Preferences: " + filePath + " " + unsavedWhy + cannotSave);
    }
    if (first.kind == Attempt::Bad) {
        std::string aside = MoveAside(filePath);
        if (!aside.empty()) {
            Attempt second = TryOpen(filePath, conn, values);
            if (second.kind == Attempt::Ok) {
                report.outcome = OpenOutcome::Recovered;
                report.asidePath = aside;
                report.message = "Preferences: " + filePath + " " + first.why + "; moved it to " + aside +
                                 " and started with defaults";
                return report;
            }
            first = second;
            conn.reset();
            values.clear();
        } else {
            first.why += "; it could not be moved aside";
        }
    }
    unsavedWhy = "cannot use " + filePath + " (" + first.why + ")";
    report.outcome = OpenOutcome::MemoryOnly;
    report.message = "Preferences: " + unsavedWhy + "; settings will not be saved this run";
    return report;
}

void PrefsStore::CloseHandle()
{
    conn.reset();
    if (lockFd >= 0) {
        ::flock(lockFd, LOCK_UN);
        ::close(lockFd);
        lockFd = -1;
    }
}

void PrefsStore::Close()
{
    if (conn) {
        // The run is ending: a lock held a little longer must not cost the last changes.
        sqlite3_busy_timeout(conn->db, kCloseWaitMs);
        // One wait: when the lock outlived it, the checkpoint would only wait for it again. A
        // batch still open does not hold back the run's last changes.
        if (CommitPending()) Checkpoint();
    }
    CloseHandle();
    open = false;
}

bool PrefsStore::Checkpoint()
{
    if (!conn) return true;
    // Inside a batch the held writes wait for its end; what is committed can be checkpointed.
    if (batchDepth == 0 && !FlushPending()) return false;
    int rc = sqlite3_wal_checkpoint_v2(conn->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError = sqlite3_errmsg(conn->db);
        return false;
    }
    return true;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const
{
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const
{
    auto it = values.find(key);
    if (it == values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const
{
    auto it = values.find(key);
    if (it == values.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

bool PrefsStore::SetInt(std::string_view key, int32_t value)
{
    return Write(key, Value(value));
}

bool PrefsStore::SetFloat(std::string_view key, float value)
{
    return Write(key, Value(value));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value)
{
    return Write(key, Value(std::string(value)));
}

bool PrefsStore::DeleteKey(std::string_view key)
{
    return Write(key, std::nullopt);
}

bool PrefsStore::Write(std::string_view key, std::optional<Value> value)
{
    if (value) values.insert_or_assign(std::string(key), *value);
    else if (auto it = values.find(key); it != values.end()) values.erase(it);
    if (!conn) {
        if (path.empty()) return true;  // an in-memory store by choice is not a failure
        lastError = "this run cannot save: " + unsavedWhy;
        return false;
    }
    // A key changed again while pending keeps one entry, with its latest value.
    auto same = std::find_if(pending.begin(), pending.end(), [&](const PendingWrite& p) { return p.key == key; });
    if (same != pending.end()) same->value = std::move(value);
    else pending.push_back({std::string(key), std::move(value)});
    if (batchDepth > 0) return true; // held for the batch's one commit
    return FlushPending();
}

void PrefsStore::BeginBatch() { ++batchDepth; }

bool PrefsStore::EndBatch() {
    if (batchDepth > 0) --batchDepth;
    if (batchDepth > 0) return true; // an outer batch commits them
    return FlushPending();
}

size_t PrefsStore::CommitCount() const { return conn ? conn->commits : 0; }

bool PrefsStore::FlushPending() {
    if (batchDepth > 0) return pending.empty();
    return CommitPending();
}

bool PrefsStore::CommitPending() {
    if (!conn || pending.empty()) return pending.empty();
    sqlite3* db = conn->db;
    // Several changes go in one transaction: they land together, in order, or not at all.
    const bool batch = pending.size() > 1;
    std::string why;
    if (batch && !Exec(db, "BEGIN IMMEDIATE", why)) {
        lastError = why;
        return false;
    }
    for (const PendingWrite& p : pending) {
        sqlite3_stmt* st = p.value ? conn->upsert : conn->remove;
        sqlite3_bind_text(st, 1, p.key.data(), int(p.key.size()), SQLITE_TRANSIENT);
        if (!p.value) {
        } else if (auto* i = std::get_if<int32_t>(&*p.value)) {
            sqlite3_bind_int(st, 2, int(StoredType::Int));
            sqlite3_bind_int(st, 3, *i);
        } else if (auto* f = std::get_if<float>(&*p.value)) {
            sqlite3_bind_int(st, 2, int(StoredType::Float));
            sqlite3_bind_double(st, 3, double(*f));
        } else {
            const std::string& text = std::get<std::string>(*p.value);
            sqlite3_bind_int(st, 2, int(StoredType::String));
            sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) {
            lastError = sqlite3_errmsg(db);
            if (batch) Exec(db, "ROLLBACK", why);
            return false;
        }
    }
    if (batch && !Exec(db, "COMMIT", why)) {
        lastError = why;
        Exec(db, "ROLLBACK", why);
        return false;
    }
    pending.clear();
    return true;
}

}  // namespace platform
