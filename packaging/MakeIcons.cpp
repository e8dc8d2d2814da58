// Writes the desktop icons: make_icons OUT_DIR SIZE... gives OUT_DIR/blackline-SIZE.png each.
#include "packaging/Emblem.h"

#include "platform/core/ParseNumber.h"

#include <filesystem>
#include <iostream>
#include <string>

// Exit status 2 means bad arguments, 1 a failed save. Sizes are handled one at a time, so icons
// written before a bad size stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_icons OUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // The error_code overload reports failure without throwing. The code is not read here, so a
    // missing folder shows up as a failed save below.
    std::filesystem::create_directories(out, ec);
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!platform::ParseNumber(std::string(argv[i]), size) || size < 16 || size > 1024) {
            std::cerr << "make_icons: a size is 16..1024 pixels, not \"" << argv[i] << "\"\n";
            return 2;
        }
        const std::string path = (out / ("blackline-" + std::to_string(size) + ".png")).string();
        std::string why;
        if (!packaging::DrawEmblem(size).SavePng(path, &why)) {
            std::cerr << "make_icons: " << path << ": " << why << "\n";
            return 1;
        }
    }
    return 0;
}
