#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class PrefsStore;

// The process-wide preferences store every saved key goes through.
//
// Open() once at start-up with the data folder; until then (and in tests that never open
// it) values live in memory only. Reads never fail: an absent key, or a key holding another
// type, reads as the given default (0, 0.0 or "" when none is given). Writes are committed
// at once, or at the end of the Batch they are made in; one the store cannot take now (another
// program holds its lock) is kept and retried by RetryPending() and Close(), with one log line
// per run. Main thread only.
class Prefs {
public:
    // Opens DATA_DIR/prefs.db (see PrefsStore::Open for recovery of bad files) and writes one
    // log line when the open was not ordinary. An empty `dataDir` keeps values in memory.
    // Returns false when values will not be saved.
    static bool Open(const std::string& dataDir);
    // Full checkpoint and close; later calls work on an empty in-memory store.
    static void Close();
    // Full checkpoint of the write-ahead log (scene changes).
    static void Checkpoint();
    // Commits writes the store could not take earlier, trying at most every kRetryInterval
    // (called every frame).
    static void RetryPending();
    static constexpr std::chrono::milliseconds kRetryInterval{250};

    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);

    // Groups the writes made while it lives (those of one kill, of one purchase) into one commit,
    // made when the outermost Batch ends: they are saved all or none. Reads see each write at once.
    // Nests; a write the store cannot take at the end is kept and retried like any other.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The store behind the facade (tests, the scenario runner, the debug overlay).
    static PrefsStore& Store();
};

}  // namespace platform
