#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A persistent key-value store of ints, floats and strings under case-sensitive keys.
//
// Backed by one SQLite file in WAL mode with synchronous=NORMAL: every write is its own
// committed transaction and survives a crash of the process (a power cut may lose the last
// moments, never the file). Reads are served from an in-memory copy loaded at open.
// A write never waits more than a few milliseconds for the database: while another program
// holds its lock (or the write fails otherwise) the change is kept pending, one entry per key
// holding its latest value, and committed in one transaction by the next write, FlushPending()
// or Close(). Writes made between BeginBatch() and EndBatch() are held the same way and committed
// together at the end: a crash before then loses all of them, never some.
// A key holds exactly one type; writing another type replaces it. Not thread-safe: the
// game touches it from the main thread only.
class PrefsStore {
public:
    enum class OpenOutcome {
        Opened,        // existing store loaded
        Created,       // no usable file: a new one was created
        Recovered,     // bad file moved aside, a new one created (see OpenReport::asidePath)
        ReadOnlyCopy,  // another process holds the store: values loaded, writes stay in memory
        ReadOnly,      // the file, its folder or its disk cannot be written (read-only, full):
                       // values loaded without creating any file, writes stay in memory
        MemoryOnly,    // the folder cannot hold a store: values live in memory for this run
    };

    struct OpenReport {
        OpenOutcome outcome = OpenOutcome::MemoryOnly;
        std::string message;    // one human-readable line; empty when the open was ordinary
        std::string asidePath;  // where a bad file was moved, for Recovered
    };

    // A preferences file larger than this is treated as damaged (it holds a few dozen keys).
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) the store file at `path`, e.g. "DATA_DIR/prefs.db". Never throws:
    // a file that is not a database, fails its integrity check, has an unknown schema or is
    // larger than kMaxFileBytes is renamed to "<path>.corrupt-<UTC time>"
    // and a fresh store is started. A sound file that cannot be written is read without
    // creating side files (ReadOnly); write-ahead side files no one can write, left by an
    // older build, are removed so the folder can save again. Any store already open in this
    // object is closed first.
    OpenReport Open(const std::string& path);

    // Keeps values in memory only (tests, or when no folder is usable).
    void OpenInMemory();

    // Commits pending writes (waiting up to kCloseWaitMs for a lock), checkpoints the
    // write-ahead log into the main file with a full sync, then closes. Writes still pending
    // then are lost; LastError() says why and PendingCount() how many.
    void Close();

    bool IsOpen() const { return open; }
    bool IsPersistent() const { return conn != nullptr; }
    const std::string& Path() const { return path; }

    // Reads: an absent key, or a key holding another type, yields `def`.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    // Writes: committed before returning, or false with LastError() describing why. The
    // in-memory value changes either way (the game goes on); on an open file the change is
    // then kept pending (PendingCount()) and retried.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Moves the write-ahead log into the main file and syncs it (scene changes, exit).
    bool Checkpoint();

    // Tries to commit the pending writes now, in one transaction; true when none remain. Inside a
    // batch it commits nothing (the batch's end does) and says whether anything is held.
    bool FlushPending();
    size_t PendingCount() const { return pending.size(); }

    // Holds every write until the matching EndBatch(), which commits them in one transaction.
    // Batches nest: only the outermost end commits. Reads see each write at once. The outermost
    // EndBatch() returns what FlushPending() returns (an inner one true); writes it could not
    // commit stay pending as usual.
    void BeginBatch();
    bool EndBatch();
    bool InBatch() const { return batchDepth > 0; }
    // Transactions committed through the open file (0 in memory): how many times a change
    // reached the disk.
    size_t CommitCount() const;

    // How long a write or checkpoint waits for another connection's lock during the run, and
    // how long Close() waits so the last changes are not lost to a short lock.
    static constexpr int kWriteWaitMs = 5;
    static constexpr int kCloseWaitMs = 2000;

    size_t KeyCount() const { return values.size(); }
    using Value = std::variant<int32_t, float, std::string>;
    // Every key in order (a run's digest, a replay's starting state).
    const std::map<std::string, Value, std::less<>>& All() const { return values; }
    // The stored value with its type, or null when absent (scripts, the debug overlay).
    const Value* Find(std::string_view key) const;
    const std::string& LastError() const { return lastError; }

    struct Connection;  // the database handle and its prepared statements (opaque)

private:

    // A change not yet committed: the latest value of a key, or its deletion.
    struct PendingWrite {
        std::string key;
        std::optional<Value> value;  // nullopt: delete the key
    };

    bool Write(std::string_view key, std::optional<Value> value);
    bool CommitPending(); // FlushPending() without regard to an open batch
    void CloseHandle();
    OpenReport OpenReadOnly(OpenOutcome outcome, std::string message);

    std::map<std::string, Value, std::less<>> values;
    std::string path;
    std::string lastError;
    std::string unsavedWhy;  // why this run cannot save, when the store is not persistent
    std::vector<PendingWrite> pending;  // in the order keys were first changed
    std::unique_ptr<Connection> conn;
    int lockFd = -1;
    int batchDepth = 0; // BeginBatch() calls not yet ended
    bool open = false;
};

}  // namespace platform
