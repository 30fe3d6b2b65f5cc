#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/DecodedAsset.hpp"

namespace rez {

/// The threads that read and decode the asset store's files, so that a frame never waits for one: a long sound and
/// a large picture of one load are decoded side by side. Threads are started as jobs wait, up to the pool's size,
/// and end with the decoder. A file can also be prepared before any load asks for it, while the threads would
/// otherwise wait: the load that asks for it then takes what is decoded, or the job under way.
class AssetDecoder {
public:
    static inline const std::size_t POOL_SIZE = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);

    AssetDecoder() = default;
    ~AssetDecoder();
    AssetDecoder(const AssetDecoder&) = delete;
    AssetDecoder& operator=(const AssetDecoder&) = delete;

    void submit(DecodedAsset job);
    /// Decodes a local file ahead of the load that will ask for it; loads' own jobs always go first. A file that
    /// has changed on disk since it was prepared is decoded again for the load.
    void prepare(DecodedAsset job);
    /// Lets go of every prepared file that no load has taken, decoded or not.
    void dropPrepared();
    /// What is decoded, in the order it was handed in: a file done early waits for those before it.
    std::vector<DecodedAsset> takeResults();
    /// Jobs of loads older than `load` are dropped unseen.
    void dropBefore(std::uint64_t load);
    /// Blocks until every job given, prepared ones too, is decoded.
    void waitIdle();

private:
    /// What tells one version of a file from another: a replaced or rewritten file changes at least one of them.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::uintmax_t node = 0;
        std::int64_t modified = 0;
        bool operator==(const FileStamp&) const = default;
    };
    /// A prepared file: waiting, being decoded or done, and once a load has taken it, that load's place.
    struct Prepared {
        std::uint64_t id = 0;
        FileStamp stamp;
        enum class State { WAITING, AT_WORK, DONE } state = State::WAITING;
        std::optional<DecodedAsset> result;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> takenBy;  // the load and turn that took it at work
    };

    void run();
    static void decode(DecodedAsset& job);
    static std::optional<FileStamp> stampOf(const std::string& path);
    /// Whether the load's `job` is served by a prepared file; under the lock.
    bool takePrepared(DecodedAsset& job, const std::optional<FileStamp>& stamp);
    /// Hands a finished prepared job to the load that took it, or keeps it for the load to come; under the lock.
    void finishPrepared(DecodedAsset& job);
    /// Lets go of the prepared files no load has taken; under the lock.
    void forgetUntakenPrepared();
    void startThreadIfNeeded();
    bool idle() const { return _jobs.empty() && _preparing.empty() && _atWork.empty() && _working == 0; }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<DecodedAsset> _jobs;
    std::deque<DecodedAsset> _preparing;  // prepared jobs not started, whose `turn` is their prepared id
    std::map<std::string, Prepared, std::less<>> _prepared;
    std::uint64_t _nextPrepared = 1;
    std::size_t _working = 0;  // threads decoding now, for loads or ahead of them
    std::vector<DecodedAsset> _results;
    std::uint64_t _oldestLoad = 0;
    std::set<std::uint64_t> _atWork;  // the turns of the jobs being decoded
    std::uint64_t _nextTurn = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace rez
