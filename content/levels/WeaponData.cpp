/*
 * Reads weapons.json into a WeaponTuning, gathers what is wrong with it as problems, and installs
 * the tuning only when there are none.
 */
#include "content/levels/WeaponData.h"

#include "content/levels/FieldReader.h"

#include <filesystem>

WeaponData WeaponData::Parse(const std::optional<std::string>& text) {
    WeaponData data;
    FieldReader reader(kFile, data.problems);
    platform::JsonParse parsed;
    const platform::JsonValue* document = reader.Document(text, parsed);
    if (!document) return data;
    data.tuning = WeaponTuning::Read(*document);
    // Passed through the reader, which was built with the file's name and data.problems, so tuning
    // faults join the same list as file faults.
    for (const TuningProblem& p : data.tuning.problems) reader.Problem(p.field, p.what);
    return data;
}

WeaponData WeaponData::Load(const std::string& dir) {
    std::string why;
    const std::string path = (std::filesystem::path(dir) / kFile).string();
    std::optional<std::string> text = MissionData::ReadFile(path, &why);
    WeaponData data = Parse(text);
    // Parse knows only that there is no text, so the reason from ReadFile replaces its wording,
    // unless the file is simply absent.
    if (!text && why != "no such file")
        for (DataProblem& p : data.problems)
            if (p.field == "(file)") p.what = why + ": " + path;
    return data;
}

std::string WeaponData::Install(const std::string& dir) {
    const WeaponData data = Load(dir);
    if (!data.problems.empty()) return data.problems.front().Text();
    data.tuning.Install();
    return {};
}
