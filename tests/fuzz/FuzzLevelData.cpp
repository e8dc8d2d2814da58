// MissionData::Parse (and its validation) over three fuzzed files: the input holds levels.json,
// briefings.json and timers.json separated by "\n#@@#\n"; absent parts are missing files. Every
// level is then asked whether it can be played and every problem turned into text.
#include "content/levels/MissionData.h"
#include "platform/core/Log.h"
#include "tests/fuzz/FuzzSplit.h"

#include <cstdint>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::vector<std::string> parts = fuzzsplit::Split(data, size, 3);
    static const char* const kNames[] = {"levels.json", "briefings.json", "timers.json"};
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < parts.size(); ++i) files[kNames[i]] = std::move(parts[i]);
    MissionData md = MissionData::Parse(files);
    std::size_t n = 0;
    for (int level = -2; level <= MissionData::kHighestLevel + 2; ++level) n += md.CheckPlayable(level).size();
    for (const DataProblem& p : md.problems) n += p.Text().size();
    for (const auto& level : md.levels)
        if (level) n += level->missionStatement.size() + level->objectives.size() + level->levelObjects.size();
    (void)n;
    return 0;
}
