/*
 * Reads and decodes asset files on a small pool of threads and hands the results back in the order
 * of submission. `submit` gives a job a turn number and either queues it or lets it take over a
 * file that `prepare` started earlier. The threads run `run`, which decodes outside the lock; the
 * queues, prepared entries and results are shared under one mutex. `takeResults` releases only
 * those results that no unfinished earlier turn holds back.
 */
#include "engine/assets/AssetDecoder.hpp"

#include <sys/stat.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/Sound.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/image/ImageCodec.hpp"

namespace rez {

namespace {

constexpr std::int64_t NANOSECONDS = 1'000'000'000;

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

// Jobs still queued are abandoned, but a decode under way is finished before its thread joins. The
// flag is set under the lock so that a thread about to wait cannot miss it.
AssetDecoder::~AssetDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void AssetDecoder::submit(DecodedAsset job) {
    // Only a file that was prepared is looked at on disk, outside the lock.
    std::optional<FileStamp> stamp;
    if (!job.bytes) {
        bool prepared = false;
        {
            std::lock_guard lock(_mutex);
            prepared = _prepared.contains(job.source);
        }
        if (prepared) stamp = stampOf(job.source);
    }
    {
        // The lock was released for the disk access, so `takePrepared` looks the entry up again.
        // The turn is drawn in the same locked section that queues the job, which keeps `_jobs`
        // sorted by turn.
        std::lock_guard lock(_mutex);
        job.turn = _nextTurn++;
        if (!job.bytes && takePrepared(job, stamp)) return;
        _jobs.push_back(std::move(job));
        startThreadIfNeeded();
    }
    _wake.notify_one();
}

void AssetDecoder::prepare(DecodedAsset job) {
    if (job.bytes) return;
    // A file that is not there is left to the load, which reports it.
    const std::optional<FileStamp> stamp = stampOf(job.source);
    if (!stamp) return;
    {
        std::lock_guard lock(_mutex);
        // A second request for the same path is ignored while the first entry exists.
        if (_prepared.contains(job.source)) return;
        // Prepared ids have a counter of their own, so preparing a file takes no turn and holds
        // back no load's results.
        job.turn = _nextPrepared++;
        _prepared.emplace(job.source, Prepared{job.turn, *stamp});
        _preparing.push_back(std::move(job));
        startThreadIfNeeded();
    }
    _wake.notify_one();
}

void AssetDecoder::dropPrepared() {
    std::lock_guard lock(_mutex);
    forgetUntakenPrepared();
}

void AssetDecoder::forgetUntakenPrepared() {
    _preparing.clear();
    // One at work is let go when its thread finds it gone.
    std::erase_if(_prepared, [](const auto& entry) { return !entry.second.takenBy; });
}

void AssetDecoder::startThreadIfNeeded() {
    // A thread more for every job waiting beyond the ones at work, up to the pool's size.
    if (_threads.size() < POOL_SIZE && _jobs.size() + _preparing.size() + _working > _threads.size()) {
        _threads.emplace_back([this] { run(); });
    }
}

// Returning true means the load needs no job of its own: the result is either ready now or will be
// delivered by the thread at work. On false the caller queues the job as usual.
bool AssetDecoder::takePrepared(DecodedAsset& job, const std::optional<FileStamp>& stamp) {
    const auto found = _prepared.find(job.source);
    // Taken by an earlier load already: this one decodes its own copy.
    if (found == _prepared.end() || found->second.takenBy) return false;
    Prepared& prepared = found->second;
    const bool unchanged = stamp && *stamp == prepared.stamp;
    if (!unchanged || prepared.state == Prepared::State::WAITING) {
        // Not begun, or of a file that has changed since: the load's own job reads the file as it is now.
        std::erase_if(_preparing, [id = prepared.id](const DecodedAsset& waiting) { return waiting.turn == id; });
        // If a thread is decoding the outdated version, it finds this entry gone and discards its
        // result.
        _prepared.erase(found);
        return false;
    }
    if (prepared.state == Prepared::State::AT_WORK) {
        prepared.takenBy = std::pair(job.load, job.turn);
        // The load's turn now counts as open, so later results wait for it although it was never
        // in `_jobs`.
        _atWork.insert(job.turn);
        return true;
    }
    DecodedAsset result = std::move(*prepared.result);
    _prepared.erase(found);
    // The prepared copy takes on the load and turn of the asking job, which gives it its place in
    // the order.
    result.load = job.load;
    result.turn = job.turn;
    if (result.load >= _oldestLoad) _results.push_back(std::move(result));
    return true;
}

void AssetDecoder::finishPrepared(DecodedAsset& job) {
    const auto found = _prepared.find(job.source);
    // The id is compared as well as the path: the file may have been dropped and prepared again
    // meanwhile, and the new entry belongs to another job.
    if (found == _prepared.end() || found->second.id != job.turn) return;  // let go while it was decoded
    Prepared& prepared = found->second;
    if (!prepared.takenBy) {
        prepared.state = Prepared::State::DONE;
        prepared.result = std::move(job);
        return;
    }
    job.load = prepared.takenBy->first;
    job.turn = prepared.takenBy->second;
    _prepared.erase(found);
    _atWork.erase(job.turn);
    if (job.load >= _oldestLoad) _results.push_back(std::move(job));
}

std::optional<AssetDecoder::FileStamp> AssetDecoder::stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005.
    return FileStamp{static_cast<std::uintmax_t>(status.st_size), static_cast<std::uintmax_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * NANOSECONDS + status.st_mtim.tv_nsec};
}

// With turn 5 still being decoded and results 4 and 6 done, `firstOpen` is 5: result 4 is handed
// out and 6 stays. With nothing open, `_nextTurn` lies above every result, so all of them go.
std::vector<DecodedAsset> AssetDecoder::takeResults() {
    std::lock_guard lock(_mutex);
    std::uint64_t firstOpen = _jobs.empty() ? _nextTurn : _jobs.front().turn;
    if (!_atWork.empty()) firstOpen = std::min(firstOpen, *_atWork.begin());
    // Threads add results as they finish, so the order has to be restored here.
    std::sort(_results.begin(), _results.end(), [](const DecodedAsset& a, const DecodedAsset& b) { return a.turn < b.turn; });
    const auto ready = std::find_if(_results.begin(), _results.end(),
                                    [firstOpen](const DecodedAsset& result) { return result.turn > firstOpen; });
    std::vector<DecodedAsset> taken(std::make_move_iterator(_results.begin()), std::make_move_iterator(ready));
    _results.erase(_results.begin(), ready);
    return taken;
}

void AssetDecoder::dropBefore(std::uint64_t load) {
    std::lock_guard lock(_mutex);
    // A decode under way cannot be stopped; its thread compares the job's load with this value at
    // the end and drops it. After `dropBefore(3)`, loads 1 and 2 are gone and load 3 stays.
    _oldestLoad = load;
    std::erase_if(_jobs, [load](const DecodedAsset& job) { return job.load < load; });
    std::erase_if(_results, [load](const DecodedAsset& result) { return result.load < load; });
    forgetUntakenPrepared();
}

void AssetDecoder::waitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return idle(); });
}

void AssetDecoder::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty() || !_preparing.empty(); });
        if (_stopping) return;
        // Prepared files get a thread only when no load's job is waiting.
        const bool ahead = _jobs.empty();
        std::deque<DecodedAsset>& queue = ahead ? _preparing : _jobs;
        DecodedAsset job = std::move(queue.front());
        queue.pop_front();
        if (ahead) {
            const auto found = _prepared.find(job.source);
            if (found == _prepared.end() || found->second.id != job.turn) {
                // Removing this abandoned job may have emptied the last queue, and `waitIdle`
                // would otherwise not hear of it.
                if (idle()) _idle.notify_all();
                continue;
            }
            found->second.state = Prepared::State::AT_WORK;
        } else {
            _atWork.insert(job.turn);
        }
        ++_working;
        // Decoding touches only the job this thread owns, so other threads can queue, decode and
        // collect meanwhile.
        lock.unlock();
        decode(job);
        lock.lock();
        --_working;
        if (ahead) {
            finishPrepared(job);
        } else {
            _atWork.erase(job.turn);
            if (job.load >= _oldestLoad) _results.push_back(std::move(job));
        }
        if (idle()) _idle.notify_all();
    }
}

void AssetDecoder::decode(DecodedAsset& job) {
    // While this sink lives, the messages it receives are stored with the job and travel with its
    // result.
    const EngineLog::ThreadSink keep([&job](LogLevel level, std::string_view source, std::string_view message) {
        job.log.push_back({level, std::string(source), std::string(message)});
    });
    if (!job.bytes) job.bytes = readFile(job.source);
    if (!job.bytes) {
        job.error = "the file cannot be read";
        return;
    }
    const std::vector<std::uint8_t>& bytes = *job.bytes;
    switch (job.kind) {
        case AssetFileKind::PICTURE:
            if (auto bitmap = ImageCodec::decode(bytes)) {
                job.bitmap = std::make_shared<Bitmap>(std::move(*bitmap));
                // The encoded bytes are moved, not copied, to be kept beside the bitmap; `bytes`
                // must not be read after this.
                job.pictureFile = std::make_shared<const std::vector<std::uint8_t>>(std::move(*job.bytes));
            } else {
                job.error = "not a readable PNG or JPEG picture";
            }
            break;
        case AssetFileKind::DOCUMENT: {
            job.xml = std::make_shared<pugi::xml_document>();
            const pugi::xml_parse_result parsed = job.xml->load_buffer(bytes.data(), bytes.size());
            if (!parsed) job.error = fmt::format("XML error at byte {}: {}", parsed.offset, parsed.description());
            break;
        }
        case AssetFileKind::SOUND:
            job.sound = Sound::decode(bytes, job.name);
            if (!job.sound) job.error = "not a readable sound";
            break;
        default: job.error = "not a kind of file the store holds"; break;
    }
    // The raw file is no longer needed once decoded, so a waiting result does not hold its memory.
    job.bytes.reset();
}

}  // namespace rez
