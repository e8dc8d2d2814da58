#include "platform/app/UrlOpener.h"

#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

namespace platform {

bool DesktopUrlOpener::Open(const std::string& url)
{
    // Fork twice so the opener is adopted by init and never lingers as our zombie; the
    // intermediate child only forks, execs and exits.
    std::string prog = program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t r;
    do {
        r = waitpid(child, &status, 0);
    } while (r < 0 && errno == EINTR);
    return r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
