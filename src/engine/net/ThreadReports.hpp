#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace rez {

/// What a socket's thread has to tell the game thread, in the order it happened: the thread adds, the game thread
/// takes everything at once between frames, or waits for something to arrive.
template <class Report>
class ThreadReports {
public:
    /// `wake` is called from the adding thread after each report, so that a sleeping loop wakes up.
    void setWake(std::function<void()> wake) { _wake = std::move(wake); }

    void add(Report report) {
        {
            std::lock_guard lock(_mutex);
            _reports.push_back(std::move(report));
        }
        _arrived.notify_all();
        if (_wake) _wake();
    }

    std::deque<Report> takeAll() {
        std::lock_guard lock(_mutex);
        return std::exchange(_reports, {});
    }

    bool empty() const {
        std::lock_guard lock(_mutex);
        return _reports.empty();
    }

    /// Blocks up to `timeoutMs` until there is a report.
    void waitForAny(int timeoutMs) {
        std::unique_lock lock(_mutex);
        _arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !_reports.empty(); });
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<Report> _reports;
    std::function<void()> _wake;
};

}  // namespace rez
