/*
 * Starts a program with its output on a pipe and cuts what comes into lines. `readSome` is the one
 * place that reads the pipe; `waitFor`, `readAvailable` and `finish` differ only in how long they
 * keep calling it. `exitStatus`, `stop` and `kill` all end in `finish`, which reads the output to
 * its end before it collects the child.
 */
#include "support/ChildProgram.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace rez::test {

// When a pipe or the spawn fails, `_running` stays false, so a test should check `running()`
// first.
ChildProgram::ChildProgram(std::vector<std::string> arguments, Streams streams) {
    int output[2];
    int input[2] = {-1, -1};
    if (::pipe(output) != 0) return;
    if (streams.input && ::pipe(input) != 0) {
        ::close(output[0]);
        ::close(output[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], streams.readErrors ? STDERR_FILENO : STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (streams.otherTo) {
        posix_spawn_file_actions_addopen(&actions, streams.readErrors ? STDOUT_FILENO : STDERR_FILENO, streams.otherTo->c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (streams.input) {
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        // Were this write end left open in the child, it would hold its own input open and never
        // see the end of it.
        posix_spawn_file_actions_addclose(&actions, input[1]);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The pointers lead into `arguments`, which outlives the spawn; the list must end in null.
    argv.push_back(nullptr);
    _running = posix_spawn(&_child, arguments[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // With the write end closed on this side, reading ends once no other process holds it.
    _output = output[0];
    if (streams.input) {
        ::close(input[0]);
        _input = input[1];
    }
}

ChildProgram::~ChildProgram() {
    if (_running) stop();
    if (_output >= 0) ::close(_output);
    if (_input >= 0) ::close(_input);
}

// True means only that the output has not ended: a wait that brought nothing gives true as well.
bool ChildProgram::readSome(int milliseconds) {
    if (_ended) return false;
    pollfd ready{_output, POLLIN, 0};
    if (::poll(&ready, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(_output, buffer, sizeof buffer);
    if (got <= 0) {
        _ended = true;
        return false;
    }
    for (ssize_t i = 0; i < got; ++i) {
        // Text after the last newline waits for the next read: "ab\ncd" adds the line "ab" and
        // keeps "cd".
        if (buffer[i] != '\n') {
            _partial += buffer[i];
            continue;
        }
        _lines.push_back(std::move(_partial));
        _partial.clear();
    }
    return true;
}

std::optional<std::string> ChildProgram::waitFor(const std::regex& pattern, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // Lines passed over are used up too: with a, b, c read, a match on b leaves `_matched` at
        // 2, and a is not looked at again.
        for (; _matched < _lines.size(); ++_matched) {
            if (std::regex_search(_lines[_matched], pattern)) return _lines[_matched++];
        }
        // Short waits let the deadline be checked while the program is silent.
        if (std::chrono::steady_clock::now() >= end || !readSome(200)) break;
    }
    // What came with the end of the output still counts.
    for (; _matched < _lines.size(); ++_matched) {
        if (std::regex_search(_lines[_matched], pattern)) return _lines[_matched++];
    }
    return std::nullopt;
}

void ChildProgram::readAvailable() {
    while (!_ended) {
        pollfd ready{_output, POLLIN, 0};
        // Polled here first because `readSome` gives true on silence, which would keep this loop
        // turning.
        if (::poll(&ready, 1, 0) <= 0 || !readSome(0)) return;
    }
}

std::string ChildProgram::seen() const {
    std::string text;
    for (const std::string& line : _lines) text += line + "\n";
    return text;
}

void ChildProgram::say(const std::string& line) {
    if (_input < 0) return;
    const std::string text = line + "\n";
    // A program that has gone reads nothing: the test learns that from its output, not from a signal.
    ::signal(SIGPIPE, SIG_IGN);
    [[maybe_unused]] const ssize_t written = ::write(_input, text.data(), text.size());
}

int ChildProgram::exitStatus() { return finish(); }

int ChildProgram::stop() {
    if (_running) ::kill(_child, SIGTERM);
    return finish();
}

void ChildProgram::kill() {
    if (_running) ::kill(_child, SIGKILL);
    finish();
}

int ChildProgram::finish() {
    if (!_running) return -1;
    // Cleared first, so that a later `stop` or `kill` sends no signal to a collected process; a
    // second call gives -1, as the status is not kept.
    _running = false;
    // It may write while it leaves: read on until it closes, so that it never waits on a full pipe.
    while (readSome(1000)) {
    }
    int status = -1;
    ::waitpid(_child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rez::test
