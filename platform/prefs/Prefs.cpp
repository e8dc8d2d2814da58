#include "platform/prefs/Prefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

#include <chrono>

namespace platform {

namespace {

PrefsStore& Instance()
{
    static PrefsStore store;
    return store;
}

void Report(const std::string& line)
{
    Log::Warning(line);
}

// What this run has said already: each kind of trouble is reported once, not on every write.
struct Said {
    bool writeFailed = false;
    bool writePending = false;
    bool checkpointFailed = false;
    std::chrono::steady_clock::time_point lastRetry{};
};

Said& SaidThisRun()
{
    static Said said;
    return said;
}

void WriteFailed()
{
    PrefsStore& s = Instance();
    Said& said = SaidThisRun();
    if (s.PendingCount() > 0) {
        if (said.writePending) return;
        said.writePending = true;
        Report("Preferences: " + s.Path() + " cannot be written now (" + s.LastError() +
               "); changes are kept and saved as soon as it can be");
        return;
    }
    if (said.writeFailed) return;
    said.writeFailed = true;
    Report("Preferences: a write could not be saved (" + s.LastError() + ")");
}

}  // namespace

PrefsStore& Prefs::Store()
{
    PrefsStore& s = Instance();
    if (!s.IsOpen()) s.OpenInMemory();
    return s;
}

bool Prefs::Open(const std::string& dataDir)
{
    if (dataDir.empty()) {
        // No usable data folder: never fall back to the working directory.
        Instance().OpenInMemory();
        Report("Preferences: no data folder; settings will not be saved this run");
        return false;
    }
    SaidThisRun() = {};
    PrefsStore::OpenReport report = Instance().Open(dataDir + "/prefs.db");
    if (!report.message.empty()) Report(report.message);
    // A store that cannot save was reported just now: its writes need no line of their own.
    if (!Instance().IsPersistent()) SaidThisRun().writeFailed = true;
    return Instance().IsPersistent();
}

void Prefs::Close()
{
    PrefsStore& s = Instance();
    s.Close();
    if (s.PendingCount() > 0)
        Report("Preferences: " + std::to_string(s.PendingCount()) + " changed settings could not be saved (" +
               s.LastError() + ")");
}

void Prefs::Checkpoint()
{
    Said& said = SaidThisRun();
    if (Instance().Checkpoint()) return;
    if (Instance().PendingCount() > 0) {
        WriteFailed();  // the same lock: one line says it
    } else if (!said.checkpointFailed) {
        said.checkpointFailed = true;
        Report("Preferences: checkpoint failed (" + Instance().LastError() + ")");
    }
}

void Prefs::RetryPending()
{
    PrefsStore& s = Instance();
    if (s.PendingCount() == 0) return;
    // Each try costs a few milliseconds of waiting at most; a few tries a second are enough.
    auto now = std::chrono::steady_clock::now();
    Said& said = SaidThisRun();
    if (now - said.lastRetry < kRetryInterval) return;
    said.lastRetry = now;
    size_t count = s.PendingCount();
    if (s.FlushPending()) Log::Info("Preferences: saved " + std::to_string(count) + " pending changes");
}

Prefs::Batch::Batch() { Instance().BeginBatch(); }

Prefs::Batch::~Batch() {
    if (!Instance().EndBatch()) WriteFailed();
}

int32_t Prefs::GetInt(std::string_view key, int32_t def) { return Store().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::SetInt(std::string_view key, int32_t value)
{
    if (!Store().SetInt(key, value)) WriteFailed();
}

void Prefs::SetFloat(std::string_view key, float value)
{
    if (!Store().SetFloat(key, value)) WriteFailed();
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    if (!Store().SetString(key, value)) WriteFailed();
}

void Prefs::DeleteKey(std::string_view key)
{
    if (!Store().DeleteKey(key)) WriteFailed();
}

}  // namespace platform
