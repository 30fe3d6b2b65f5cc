#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace rez::test {

/// A real program started by a test, its output read line by line as it comes.
class ChildProgram {
public:
    struct Streams {
        /// Which of its streams is read: standard error, or standard output.
        bool readErrors = false;
        /// Where the other stream goes: a file, or the test's own stream of that kind.
        std::optional<std::filesystem::path> otherTo;
        /// Whether the test writes to its standard input (`say`); otherwise it reads nothing.
        bool input = false;
    };

    ChildProgram(std::vector<std::string> arguments, Streams streams);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool running() const { return _running; }
    /// The next line that matches, after the last line an earlier call matched; none when the output ends or
    /// `seconds` pass first.
    std::optional<std::string> waitFor(const std::regex& pattern, int seconds);
    /// Reads what has come so far without waiting.
    void readAvailable();
    /// The lines read so far.
    const std::vector<std::string>& lines() const { return _lines; }
    /// The lines read so far, as one text.
    std::string seen() const;
    /// Writes a line to its standard input.
    void say(const std::string& line);
    /// Waits for it to end by itself: its exit status, -1 when a signal ended it.
    int exitStatus();
    /// Sends SIGTERM and gives the exit status; -1 when it ended by a signal.
    int stop();
    /// Ends it with SIGKILL, as a phone ends a program it needs the memory of: no handler of its own runs.
    void kill();

private:
    /// Reads for at most `milliseconds`: false once the output has ended.
    bool readSome(int milliseconds);
    int finish();

    pid_t _child = 0;
    int _output = -1;
    int _input = -1;
    bool _running = false;
    bool _ended = false;
    std::string _partial;
    std::vector<std::string> _lines;
    std::size_t _matched = 0;
};

}  // namespace rez::test
