#pragma once

#include <sys/types.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace rez::bench {

/// A program started by a benchmark, its standard error (or output) read line by line.
class ChildProcess {
public:
    /// `environment` entries ("NAME=value") are added to this process's own, replacing those of the same name.
    ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& environment, bool readErrors);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _child > 0; }
    pid_t pid() const { return _child; }
    /// Reads lines until one matches, the output ends or `seconds` pass: the line, or none.
    std::optional<std::string> waitFor(const std::regex& pattern, double seconds);
    /// Asks the program to stop and waits for it: its exit status, -1 when a signal ended it.
    int stop();
    /// User and system time the program has used so far, in seconds.
    double cpuSeconds() const;

private:
    pid_t _child = -1;
    int _output = -1;
    std::string _partial;
};

}  // namespace rez::bench
