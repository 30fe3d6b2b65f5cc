#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rez {

/// libcurl's multi interface, driven on a thread of its own so that transfers move while a frame is drawn:
/// what has ended is handed over in `takeFinished`, on the caller's thread, so nothing ever finishes inside the
/// call that added it. Handles stay the caller's; the caller leaves a handle alone between `add` and the moment
/// it is handed back finished or `remove` returns.
class CurlMulti {
public:
    /// A transfer that ended, with libcurl's result code; it is no longer in the set.
    struct Finished {
        void* easy;
        int code;
    };

    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    /// Makes the library ready for use; safe to call any number of times from the game thread.
    static void initialiseLibrary();

    bool add(void* easy);
    /// Takes a transfer out of the set, finished or not; when it returns the handle is the caller's again.
    void remove(void* easy);
    /// The transfers that ended since the last call.
    std::vector<Finished> takeFinished();
    bool busy() const;
    /// Blocks up to `timeoutMs` until a transfer has ended.
    void wait(int timeoutMs);

private:
    void run();
    void wakeWorker();

    void* _multi = nullptr;  // CURLM, touched by the worker alone once it runs
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<void*> _toAdd;
    std::vector<void*> _toRemove;
    std::vector<Finished> _finished;
    int _inSet = 0;  // added and neither finished nor removed
    std::uint64_t _removalsAsked = 0;
    std::uint64_t _removalsDone = 0;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace rez
