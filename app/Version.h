#pragma once
// The program's version: the project version, and the source commit when the build was
// configured from a git checkout.
#include <string>

// "blackline 0.1 (commit 0123abcd4567)", or "blackline 0.1" when the commit was not known.
std::string VersionLine();
