/*
 * Reads and checks the shipped weapon file, and installs it from a static initializer so the
 * catalogue is filled before main; a file with any problem ends the process.
 */
#include "kit/weapons/testing/ShippedWeapons.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace kittesting {

WeaponTuning ReadShippedWeapons() {
    std::ifstream in(BLACKLINE_WEAPONS_FILE, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const platform::JsonParse parsed = platform::ParseJson(text);
    if (!parsed.value) {
        // A failed parse becomes a problem too, so Install refuses it and callers have one place
        // to look.
        WeaponTuning none;
        none.problems.push_back({"(file)", parsed.message.empty() ? "cannot be read" : parsed.message});
        return none;
    }
    return WeaponTuning::Read(*parsed.value);
}

namespace {

const bool installed = [] {
    const WeaponTuning tuning = ReadShippedWeapons();
    // Printed first, because abort gives no reason of its own.
    for (const TuningProblem& p : tuning.problems)
        std::cerr << BLACKLINE_WEAPONS_FILE << ": " << p.field << ": " << p.what << "\n";
    if (!tuning.Install()) std::abort();
    return true;
}();

} // namespace

} // namespace kittesting
