/*
 * Starts the platform's opener as a child process and keeps its process id until the child can be
 * reaped. A launch first sweeps the list of earlier children, and the destructor sweeps once more;
 * neither sweep waits for a child still running.
 */
#include "engine/app/SystemLinkOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/EngineLog.hpp"

extern char** environ;

namespace rez {

namespace {

#ifdef __APPLE__
constexpr const char* OPENER = "open";
#else
constexpr const char* OPENER = "xdg-open";
#endif

}  // namespace

SystemLinkOpener::~SystemLinkOpener() { collectFinished(); }

bool SystemLinkOpener::launch(const std::string& link) {
    collectFinished();
    std::string program = OPENER;
    std::string argument = link;
    // The link is the one argument after the program's name; the program is looked up on the PATH.
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so that value, not errno, goes to strerror.
    if (failed != 0) {
        EngineLog::warn("LinkOpener", "the system's opener could not be started: {}", std::strerror(failed));
        return false;
    }
    _running.push_back(child);
    return true;
}

void SystemLinkOpener::collectFinished() {
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [](pid_t child) {
                                      int status = 0;
                                      // waitpid gives 0 while the child runs, which keeps it
                                      // listed; its id or -1 drops it.
                                      return waitpid(child, &status, WNOHANG) != 0;
                                  }),
                   _running.end());
}

}  // namespace rez
