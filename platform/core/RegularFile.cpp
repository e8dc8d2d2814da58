/*
 * Opens a path, judges what was opened, and only then reads it into a FileRead. The type and size
 * checks use the open descriptor, not the path, so the file judged is the file read even if the
 * path is replaced in between. Refusals are built by Failed and carry no bytes, and Fd closes the
 * descriptor on every way out.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

FileRead Failed(FileRead::Status status, std::string why) {
    FileRead out;
    out.status = status;
    out.error = std::move(why);
    return out;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "not a regular file (a directory)";
    if (S_ISFIFO(mode)) return "not a regular file (a named pipe)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    return "not a regular file";
}

// Sole owner of a descriptor; a copy would close it twice. It may hold the negative result of a
// failed open, which is not closed.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    if (path.empty()) return Failed(FileRead::Status::Absent, "no file named");
    // c_str() ends at the first NUL for open(), so "a\0b" would quietly open "a".
    if (path.find('\0') != std::string::npos) return Failed(FileRead::Status::Absent, "a path with a NUL byte");
    // Non-blocking: opening a named pipe for reading would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved first, because lstat below may overwrite errno.
        const int err = errno;
        struct stat link {};
        // open() follows links and reports ENOENT for the missing target; lstat looks at the link
        // itself, which tells the two cases apart.
        if (err == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return Failed(FileRead::Status::Absent, "a symbolic link to a missing file");
        if (err == ENOENT || err == ENOTDIR) return Failed(FileRead::Status::Absent, "no such file");
        return Failed(FileRead::Status::Unreadable, std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Failed(FileRead::Status::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Failed(FileRead::Status::NotRegular, KindOf(st.st_mode));
    const auto tooLarge = [&] {
        return Failed(FileRead::Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    FileRead out;
    // One byte over the cap is read, so a file that grew since fstat is still refused.
    out.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // An unchanged file never fills the buffer, thanks to the extra byte, so this runs only
        // when the file has grown. With a cap of 10000, a full 5-byte buffer grows to 4106 bytes,
        // and no growth passes 10001.
        if (got == out.bytes.size()) {
            if (got > maxBytes) return tooLarge();
            out.bytes.resize(std::min(maxBytes + 1, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(FileRead::Status::Unreadable, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return tooLarge();
    out.bytes.resize(got);
    out.status = FileRead::Status::Ok;
    return out;
}

} // namespace platform
