/*
 * Starts a program with one of its output streams tied to a pipe, picks lines out of that stream,
 * and ends the program on request. The constructor sets _child and _output, where -1 means there
 * is none, and the other methods work on these two. started() tells whether there is a process to
 * wait for or measure. Destruction stops a program that has not been stopped yet, then closes the
 * pipe.
 */
#include "ChildProcess.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace rez::bench {

// `arguments` must hold at least the program's path, which posix_spawn takes as it is, without
// searching PATH. When the pipe or the spawn fails, started() is false.
ChildProcess::ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& environment, bool readErrors) {
    int output[2];
    if (::pipe(output) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], readErrors ? STDERR_FILENO : STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // The given variables replace this process's own of the same name.
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its '=', so that "LANG=" is not taken as replaced by a given
        // "LANGUAGE=de".
        const std::string name = variable.substr(0, variable.find('=') + 1);
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&name](const std::string& given) { return given.rfind(name, 0) == 0; });
        if (!replaced) variables.push_back(variable);
    }
    // These arrays point into the strings of `arguments` and `variables`, which must stay
    // unchanged until the spawn; a null pointer ends each one.
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    for (std::string& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, arguments[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) _child = child;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // Just the read end stays open: a write end left open in this process would keep read() from
    // ever reporting the end of the output.
    _output = output[0];
}

ChildProcess::~ChildProcess() {
    if (_child > 0) stop();
    if (_output >= 0) ::close(_output);
}

std::optional<std::string> ChildProcess::waitFor(const std::regex& pattern, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Waits in slices of 50 ms, so that the deadline is checked even while the program is
        // silent.
        pollfd ready{_output, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t count = ::read(_output, buffer, sizeof buffer);
        if (count <= 0) return std::nullopt;
        // A read may end inside a line: "ab\ncd" yields the line "ab", and "cd" waits for the
        // rest.
        _partial.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t newline; (newline = _partial.find('\n')) != std::string::npos;) {
            std::string line = _partial.substr(0, newline);
            _partial.erase(0, newline + 1);
            if (std::regex_search(line, pattern)) return line;
        }
    }
    return std::nullopt;
}

int ChildProcess::stop() {
    if (_child <= 0) return -1;
    ::kill(_child, SIGTERM);
    // A program that writes while it leaves must not block on a full pipe: read on until it closes.
    char buffer[4096];
    while (_output >= 0 && ::read(_output, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    ::waitpid(_child, &status, 0);
    // Forgets the process once it is reaped, so that a second stop() or the destructor cannot
    // signal an unrelated process that was given the same id.
    _child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double ChildProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(_child) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the command's name, which may hold blanks, start after its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The first field after the name is number 3; 14 and 15 are user and system time in clock
    // ticks. At 100 ticks a second, 250 and 50 make 3 s.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);
        if (index == 15) break;
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace rez::bench
