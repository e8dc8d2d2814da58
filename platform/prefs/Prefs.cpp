#include "platform/prefs/Prefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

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

// A failed write keeps the value in memory; say so once per run, not on every write.
void WriteFailed()
{
    static bool said = false;
    if (said) return;
    said = true;
    Report("Preferences: a write could not be saved (" + Instance().LastError() + ")");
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
    PrefsStore::OpenReport report = Instance().Open(dataDir + "/prefs.db");
    if (!report.message.empty()) Report(report.message);
    return Instance().IsPersistent();
}

void Prefs::Close()
{
    Instance().Close();
}

void Prefs::Checkpoint()
{
    if (!Instance().Checkpoint()) Report("Preferences: checkpoint failed (" + Instance().LastError() + ")");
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
