// MissionData::Parse (and its validation) over fuzzed level files: the input holds levels.json,
// briefings.json, timers.json, hazards.json and ai.json separated by "\n#@@#\n"; absent parts are
// missing files. Every level is then asked whether it can be played, the AI file is checked against
// the level data, and every problem turned into text.
#include "content/levels/AiData.h"
#include "content/levels/HazardData.h"
#include "content/levels/MissionData.h"
#include "platform/core/Log.h"
#include "tests/fuzz/FuzzSplit.h"

#include <cstdint>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::vector<std::string> parts = fuzzsplit::Split(data, size, 5);
    static const char* const kNames[] = {"levels.json", "briefings.json", "timers.json"};
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) files[kNames[i]] = parts[i];
    MissionData md = MissionData::Parse(files);
    const HazardData hazards =
        HazardData::Parse(parts.size() > 3 ? std::optional<std::string>(parts[3]) : std::nullopt);
    AiData ai = AiData::Parse(parts.size() > 4 ? std::optional<std::string>(parts[4]) : std::nullopt);
    ai.CrossCheck(md);
    std::size_t n = 0;
    for (int level = -2; level <= MissionData::kHighestLevel + 2; ++level) n += md.CheckPlayable(level).size();
    for (const DataProblem& p : md.problems) n += p.Text().size();
    for (int level = -1; level <= MissionData::kHighestLevel + 1; ++level)
        for (const std::vector<std::string>& lines : {hazards.ProblemsOf(level), ai.ProblemsOf(level)})
            for (const std::string& line : lines) n += line.size();
    for (const auto& level : md.levels)
        if (level) n += level->missionStatement.size() + level->objectives.size() + level->levelObjects.size();
    (void)n;
    return 0;
}
