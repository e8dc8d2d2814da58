/*
 * Keeps script commands in one sorted map keyed by their space-joined words, with an empty handler
 * as the sole mark of a reserved command. Registration fills the map, Find turns a split line into
 * an entry pointer plus the words it used up, and Usage walks the same map. Entry pointers stay
 * valid while other commands are added, as map nodes do not move.
 */
#include "platform/scenario/ScenarioCommands.h"

namespace platform {

ScenarioCommands& ScenarioCommands::Global()
{
    static ScenarioCommands table;
    return table;
}

void ScenarioCommands::Register(std::string words, std::string usage, ScenarioHandler handler)
{
    // Copied, not moved: the next line still needs the words as the key.
    Entry e{words, std::move(usage), std::move(handler), {}};
    entries.insert_or_assign(std::move(words), std::move(e));
}

void ScenarioCommands::AddDefault(std::string words, std::string usage, ScenarioHandler handler)
{
    auto it = entries.find(words);
    if (it != entries.end() && it->second.handler) return;
    Register(std::move(words), std::move(usage), std::move(handler));
}

void ScenarioCommands::Reserve(std::string words, std::string usage, std::string area)
{
    if (entries.count(words)) return;
    Entry e{words, std::move(usage), {}, std::move(area)};
    entries.emplace(std::move(words), std::move(e));
}

std::optional<ScenarioCommands::Match> ScenarioCommands::Find(const std::vector<std::string>& words) const
{
    if (words.empty()) return std::nullopt;
    if (words.size() >= 2) {
        // "input look 10 0" is tried as "input look" before "input".
        auto it = entries.find(words[0] + " " + words[1]);
        if (it != entries.end()) return Match{&it->second, 2};
    }
    auto it = entries.find(words[0]);
    if (it != entries.end()) return Match{&it->second, 1};
    return std::nullopt;
}

std::vector<std::string> ScenarioCommands::Usage() const
{
    std::vector<std::string> out;
    for (const auto& [words, e] : entries)
        out.push_back(e.handler ? e.usage : e.usage + "   (not available yet: comes with the " + e.area + ")");
    return out;
}

}  // namespace platform
