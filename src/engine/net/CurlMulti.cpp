#include "engine/net/CurlMulti.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {
// The worker sleeps this long at most when no socket stirs; a new transfer or a removal wakes it at once.
constexpr int IDLE_POLL_MS = 1000;
}  // namespace

void CurlMulti::initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            EngineLog::error("CurlMulti", "the transfer library did not start");
    });
}

CurlMulti::CurlMulti() {
    initialiseLibrary();
    _multi = curl_multi_init();
    if (_multi != nullptr) _worker = std::thread([this] { run(); });
}

CurlMulti::~CurlMulti() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (_worker.joinable()) {
        wakeWorker();
        _worker.join();
    }
    if (_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void CurlMulti::wakeWorker() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

bool CurlMulti::add(void* easy) {
    if (_multi == nullptr) return false;
    {
        std::lock_guard lock(_mutex);
        _toAdd.push_back(easy);
        ++_inSet;
    }
    wakeWorker();
    return true;
}

void CurlMulti::remove(void* easy) {
    if (_multi == nullptr) return;
    std::unique_lock lock(_mutex);
    const auto waiting = std::find(_toAdd.begin(), _toAdd.end(), easy);
    if (waiting != _toAdd.end()) {
        // Never handed to the library: nothing to wait for.
        _toAdd.erase(waiting);
        --_inSet;
        return;
    }
    const auto ended =
        std::find_if(_finished.begin(), _finished.end(), [easy](const Finished& done) { return done.easy == easy; });
    if (ended != _finished.end()) {
        _finished.erase(ended);
        return;
    }
    _toRemove.push_back(easy);
    const std::uint64_t turn = ++_removalsAsked;
    lock.unlock();
    wakeWorker();
    lock.lock();
    _changed.wait(lock, [&] { return _removalsDone >= turn; });
    // It may have ended while the removal was on its way.
    std::erase_if(_finished, [easy](const Finished& done) { return done.easy == easy; });
}

std::vector<CurlMulti::Finished> CurlMulti::takeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

bool CurlMulti::busy() const {
    std::lock_guard lock(_mutex);
    return _inSet > 0;
}

void CurlMulti::wait(int timeoutMs) {
    std::unique_lock lock(_mutex);
    if (_inSet == 0) return;
    _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !_finished.empty(); });
}

void CurlMulti::run() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::unordered_set<void*> inLibrary;
    for (;;) {
        std::vector<void*> adding;
        std::vector<void*> removing;
        std::uint64_t removalsAsked = 0;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            adding = std::exchange(_toAdd, {});
            removing = std::exchange(_toRemove, {});
            removalsAsked = _removalsAsked;
        }
        std::vector<Finished> ended;
        int removed = 0;
        for (void* easy : removing) {
            // One that ended while its removal was on its way is out already.
            if (inLibrary.erase(easy) == 0) continue;
            curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
            ++removed;
        }
        for (void* easy : adding) {
            if (curl_multi_add_handle(multi, static_cast<CURL*>(easy)) == CURLM_OK) {
                inLibrary.insert(easy);
            } else {
                ended.push_back(Finished{easy, static_cast<int>(CURLE_FAILED_INIT)});
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            curl_multi_remove_handle(multi, message->easy_handle);
            inLibrary.erase(message->easy_handle);
            ended.push_back(Finished{message->easy_handle, static_cast<int>(message->data.result)});
        }
        {
            std::lock_guard lock(_mutex);
            // A removal asked for while this turn ran waits for the next one.
            _finished.insert(_finished.end(), ended.begin(), ended.end());
            _inSet -= static_cast<int>(ended.size()) + removed;
            _removalsDone = removalsAsked;
        }
        if (!ended.empty() || !removing.empty()) _changed.notify_all();
        curl_multi_poll(multi, nullptr, 0, IDLE_POLL_MS, nullptr);
    }
}

}  // namespace rez
