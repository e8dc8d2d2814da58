#pragma once
// Test support for crash-safety tests: a child process that writes numbered steps is killed at a
// given moment, and the parent learns the last step it said it finished.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace platform::testing {

struct KilledWriter {
    int32_t reported = 0; // the last step the child finished, or the start when it told none
    bool killed = false;  // false: it exited on its own, with `exitCode`
    int exitCode = 0;
};

// Forks; the child runs `steps(report)`, which calls report(v) after each step it finished and
// never returns (it _exits on a failure). The parent kills it after `delay`.
inline KilledWriter KillWriterAfter(std::chrono::microseconds delay, int32_t start,
                                    const std::function<void(const std::function<void(int32_t)>&)>& steps) {
    KilledWriter out;
    out.reported = start;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        steps([fd = fds[1]](int32_t v) {
            if (write(fd, &v, sizeof v) != sizeof v) _exit(5);
        });
        _exit(6);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return out;
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int32_t v = 0;
    while (read(fds[0], &v, sizeof v) == sizeof v) out.reported = v;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    out.killed = WIFSIGNALED(status);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return out;
}

} // namespace platform::testing
