#pragma once

#include <utility>
#include <vector>

namespace rez {

/// libcurl's multi interface, driven from the game thread: transfers make progress only inside
/// `perform`, so nothing ever finishes inside the call that added it. Handles stay the caller's.
class CurlMulti {
public:
    /// A transfer that `perform` saw end, with libcurl's result code; it is no longer in the set.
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
    void remove(void* easy);
    std::vector<Finished> perform();
    bool busy() const { return _running > 0; }
    /// Blocks up to `timeoutMs` until a transfer has something to do.
    void wait(int timeoutMs);

private:
    void* _multi = nullptr;  // CURLM
    int _running = 0;
};

}  // namespace rez
