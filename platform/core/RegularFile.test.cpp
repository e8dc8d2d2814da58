/*
 * Runs ReadRegularFile against real files, links, pipes and sockets made in a temporary folder.
 * The first test covers what is accepted and where the byte cap falls; the second goes through a
 * table of refusals and compares both status and message. The messages are compared word for word,
 * so rewording one in the reader means changing it here too.
 */
#include "platform/core/RegularFile.h"

#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// test reads it.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

} // namespace

TEST(RegularFile, ReadsWholeFilesUpToTheCap) {
    platform::testing::TempFolder dir("regular");
    // The explicit length of 5 keeps the NUL and what follows it; without it the string would end
    // after "a".
    Write(dir.path() / "text", std::string("a\0b\nc", 5));
    Write(dir.path() / "empty", "");
    Write(dir.path() / "four", "1234");
    fs::create_symlink(dir.path() / "four", dir.path() / "link");

    FileRead text = ReadRegularFile((dir.path() / "text").string(), 100);
    ASSERT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.bytes, std::string("a\0b\nc", 5));
    // A cap of 0 still admits an empty file, since only sizes above the cap are refused.
    EXPECT_TRUE(ReadRegularFile((dir.path() / "empty").string(), 0).ok());
    EXPECT_EQ(ReadRegularFile((dir.path() / "four").string(), 4).bytes, "1234");
    EXPECT_EQ(ReadRegularFile((dir.path() / "link").string(), 4).bytes, "1234"); // links to files are followed
    const FileRead over = ReadRegularFile((dir.path() / "four").string(), 3);
    EXPECT_EQ(over.status, FileRead::Status::TooLarge);
    EXPECT_EQ(over.error, "larger than 3 bytes");
    EXPECT_TRUE(over.bytes.empty());
}

// Nothing but a regular file is read, and nothing blocks: a named pipe with no writer would hang
// an ordinary open() for good.
TEST(RegularFile, RefusesPipesFoldersDevicesSocketsAndMissingFilesWithoutBlocking) {
    platform::testing::TempFolder dir("regular");
    ASSERT_TRUE(platform::testing::MakeFifo(dir.path() / "pipe"));
    fs::create_directory(dir.path() / "folder");
    // The target "gone" is never created, which leaves the link dangling.
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    fs::create_symlink(dir.path() / "pipe", dir.path() / "to-pipe");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = (dir.path() / "sock").string();
    // Strictly less leaves room for a closing NUL, which the zeroed addr already holds.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // /dev/zero never ends, so it must be refused by its type before any read; reaching the cap
    // would give TooLarge instead. The empty path is refused before open() is tried.
    const struct {
        fs::path path;
        FileRead::Status status;
        std::string error;
    } cases[] = {
        {dir.path() / "pipe", FileRead::Status::NotRegular, "not a regular file (a named pipe)"},
        {dir.path() / "to-pipe", FileRead::Status::NotRegular, "not a regular file (a named pipe)"},
        {dir.path() / "folder", FileRead::Status::NotRegular, "not a regular file (a directory)"},
        {"/dev/zero", FileRead::Status::NotRegular, "not a regular file (a device)"},
        {dir.path() / "missing", FileRead::Status::Absent, "no such file"},
        {dir.path() / "missing" / "below", FileRead::Status::Absent, "no such file"},
        {dir.path() / "dangling", FileRead::Status::Absent, "a symbolic link to a missing file"},
        {"", FileRead::Status::Absent, "no file named"},
    };
    for (const auto& c : cases) {
        // A fresh result starts as Unreadable, a status no case expects, so a read that did not
        // run cannot pass for a refusal.
        FileRead r;
        EXPECT_TRUE(platform::testing::ReturnsWithoutBlocking(dir.path() / "pipe", [&] {
            r = ReadRegularFile(c.path.string(), 1u << 20);
        })) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_TRUE(r.bytes.empty()) << c.path;
    }
    // A socket cannot be opened as a file at all; it is refused either way.
    EXPECT_FALSE(ReadRegularFile(sockPath, 16).ok());
    ::close(sock);
}
