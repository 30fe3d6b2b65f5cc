#include "engine/net/CurlMulti.hpp"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/EngineLog.hpp"

namespace rez {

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
}

CurlMulti::~CurlMulti() {
    if (_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

bool CurlMulti::add(void* easy) {
    if (_multi == nullptr || curl_multi_add_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy)) != CURLM_OK) {
        return false;
    }
    ++_running;
    return true;
}

void CurlMulti::remove(void* easy) {
    if (curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy)) == CURLM_OK && _running > 0) {
        --_running;
    }
}

std::vector<CurlMulti::Finished> CurlMulti::perform() {
    std::vector<Finished> finished;
    if (_running == 0) return finished;
    auto* multi = static_cast<CURLM*>(_multi);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        finished.push_back(Finished{message->easy_handle, static_cast<int>(message->data.result)});
    }
    for (const Finished& done : finished) remove(done.easy);
    return finished;
}

void CurlMulti::wait(int timeoutMs) {
    if (_running == 0) return;
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, timeoutMs, nullptr);
}

}  // namespace rez
