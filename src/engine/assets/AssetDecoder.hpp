#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/assets/DecodedAsset.hpp"

namespace rez {

/// The threads that read and decode the asset store's files, so that a frame never waits for one: a long sound and
/// a large picture of one load are decoded side by side. Threads are started as jobs wait, up to the pool's size,
/// and end with the decoder.
class AssetDecoder {
public:
    static inline const std::size_t POOL_SIZE = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);

    AssetDecoder() = default;
    ~AssetDecoder();
    AssetDecoder(const AssetDecoder&) = delete;
    AssetDecoder& operator=(const AssetDecoder&) = delete;

    void submit(DecodedAsset job);
    /// What is decoded, in the order it was handed in: a file done early waits for those before it.
    std::vector<DecodedAsset> takeResults();
    /// Jobs of loads older than `load` are dropped unseen.
    void dropBefore(std::uint64_t load);
    void waitIdle();

private:
    void run();
    static void decode(DecodedAsset& job);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<DecodedAsset> _jobs;
    std::vector<DecodedAsset> _results;
    std::uint64_t _oldestLoad = 0;
    std::set<std::uint64_t> _atWork;  // the turns of the jobs being decoded
    std::uint64_t _nextTurn = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace rez
