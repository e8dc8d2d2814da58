/*
 * Makes a uniquely named folder in the constructor and deletes the whole tree in the destructor.
 */
#include "platform/scene/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace platform::testing {

TempFolder::TempFolder(std::string_view tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("blackline-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp overwrites the trailing X's in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temp folder from " + pattern);
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace platform::testing
