#pragma once
// Reads a whole file whose path a user can set (data folder, streaming assets, scripts, caches)
// without letting the path stall or mislead the game: the file is opened without blocking, so a
// named pipe cannot hang open(), and anything but a regular file (pipe, directory, device,
// socket) is refused, as is a file over the caller's byte cap.
//
//   const FileRead f = ReadRegularFile(path, 1u << 20);
//   if (!f.ok()) Log::Warning(path + ": " + f.error);   // "not a regular file (a named pipe)"
#include <cstddef>
#include <string>

namespace platform {

struct FileRead {
    enum class Status { Ok, Absent, NotRegular, TooLarge, Unreadable };
    Status status = Status::Unreadable;
    std::string bytes; // the whole file when ok()
    std::string error; // why not, without the path: "no such file", "not a regular file (a directory)", ...
    bool ok() const { return status == Status::Ok; }
};

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

} // namespace platform
