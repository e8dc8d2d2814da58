/*
 * Checks that WeaponData reports a faulty weapons.json by file and field, and that neither a
 * faulty nor an absent file changes the installed catalogue.
 */
#include "content/levels/WeaponData.h"

#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The text is returned as it stands in the file, spacing included; the search for the m4 entry
// below depends on that spacing.
std::string Shipped() {
    std::ifstream in(std::string(BLACKLINE_CONTENT_DATA_DIR) + "/" + WeaponData::kFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file is read like the level data: within its size and depth, every problem naming
// weapons.json and the field, and a faulty file installs nothing.
TEST(WeaponData, AFaultyFileIsNamedAndNotInstalled) {
    const std::string shipped = Shipped();
    ASSERT_TRUE(WeaponData::Parse(shipped).problems.empty());
    std::string badField = shipped;
    const std::string m4 = "\"id\": \"m4\"";
    ASSERT_NE(badField.find(m4), std::string::npos);
    // The text becomes a number while the JSON stays valid, so the fault is found in the field,
    // weapons[3], and not by the parser.
    badField.replace(badField.find(m4), m4.size(), "\"id\": 4");
    const struct {
        const char* what;
        std::optional<std::string> text;
        const char* expected;
    } cases[] = {
        {"no file", std::nullopt, "weapons.json: (file): missing"},
        {"not JSON", std::string("{\"weapons\": [}"), "weapons.json: (file): "},
        {"nested too deep", std::string(40, '[') + std::string(40, ']'), "weapons.json: (file): "},
        {"a field of the wrong type", badField, "weapons.json: weapons[3].id: expected a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WeaponData d = WeaponData::Parse(c.text);
        ASSERT_FALSE(d.problems.empty());
        // Only the start is compared, as the parser's own wording may follow it.
        EXPECT_EQ(d.problems[0].Text().rfind(c.expected, 0), 0u) << d.problems[0].Text();
        // The tuning itself also refuses to install, not only WeaponData::Install.
        EXPECT_FALSE(d.tuning.Install());
    }
}

TEST(WeaponData, InstallRefusesAFolderWithoutTheFileAndKeepsTheCatalogue) {
    platform::testing::TempFolder folder("weapondata");
    // Copied into a string, so the comparison does not depend on what the catalogue holds later.
    const std::string before(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name);
    EXPECT_EQ(WeaponData::Install(folder.path().string()), "weapons.json: (file): missing");
    // Valid JSON with an empty list, which is refused like a missing one.
    std::ofstream(folder.path() / WeaponData::kFile) << "{\"weapons\": []}";
    EXPECT_EQ(WeaponData::Install(folder.path().string()).rfind("weapons.json: weapons: missing or not a list", 0), 0u);
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name, before);
    // The refusals leave nothing behind that would block a good file from being installed
    // afterwards.
    EXPECT_EQ(WeaponData::Install(BLACKLINE_CONTENT_DATA_DIR), "");
}

} // namespace
