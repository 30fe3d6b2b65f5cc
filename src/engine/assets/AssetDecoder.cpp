#include "engine/assets/AssetDecoder.hpp"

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

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

AssetDecoder::~AssetDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void AssetDecoder::submit(DecodedAsset job) {
    {
        std::lock_guard lock(_mutex);
        job.turn = _nextTurn++;
        _jobs.push_back(std::move(job));
        // A thread more for every job waiting beyond the ones at work, up to the pool's size.
        if (_threads.size() < POOL_SIZE && _jobs.size() + _atWork.size() > _threads.size()) {
            _threads.emplace_back([this] { run(); });
        }
    }
    _wake.notify_one();
}

std::vector<DecodedAsset> AssetDecoder::takeResults() {
    std::lock_guard lock(_mutex);
    std::uint64_t firstOpen = _jobs.empty() ? _nextTurn : _jobs.front().turn;
    if (!_atWork.empty()) firstOpen = std::min(firstOpen, *_atWork.begin());
    std::sort(_results.begin(), _results.end(), [](const DecodedAsset& a, const DecodedAsset& b) { return a.turn < b.turn; });
    const auto ready = std::find_if(_results.begin(), _results.end(),
                                    [firstOpen](const DecodedAsset& result) { return result.turn > firstOpen; });
    std::vector<DecodedAsset> taken(std::make_move_iterator(_results.begin()), std::make_move_iterator(ready));
    _results.erase(_results.begin(), ready);
    return taken;
}

void AssetDecoder::dropBefore(std::uint64_t load) {
    std::lock_guard lock(_mutex);
    _oldestLoad = load;
    std::erase_if(_jobs, [load](const DecodedAsset& job) { return job.load < load; });
    std::erase_if(_results, [load](const DecodedAsset& result) { return result.load < load; });
}

void AssetDecoder::waitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _atWork.empty(); });
}

void AssetDecoder::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) return;
        DecodedAsset job = std::move(_jobs.front());
        _jobs.pop_front();
        _atWork.insert(job.turn);
        lock.unlock();
        decode(job);
        lock.lock();
        _atWork.erase(job.turn);
        if (job.load >= _oldestLoad) _results.push_back(std::move(job));
        if (_jobs.empty() && _atWork.empty()) _idle.notify_all();
    }
}

void AssetDecoder::decode(DecodedAsset& job) {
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
    job.bytes.reset();
}

}  // namespace rez
