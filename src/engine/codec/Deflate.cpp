/*
 * Wraps zlib for raw deflate data held wholly in memory. Compression runs in one call into a
 * buffer of worst-case size, while inflation goes chunk by chunk because the final size is not
 * known beforehand. Both directions must use the same negative window bits, or the inflater would
 * look for a header that is not there.
 */
#include "engine/codec/Deflate.hpp"

#include <zlib.h>

#include <array>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {
constexpr int RAW_WINDOW_BITS = -15;  // negative: no header, no checksum
constexpr int MEMORY_LEVEL = 8;
constexpr std::size_t CHUNK = 64 * 1024;
}  // namespace

// An empty result means failure: even empty input compresses to a few bytes.
std::vector<std::uint8_t> Deflate::compress(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        EngineLog::error("Deflate", "no compressor: {}", stream.msg != nullptr ? stream.msg : "out of memory");
        return {};
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // zlib declares its input pointer without const but only reads through it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // The bound guarantees that one call finishes the stream.
    const int result = ::deflate(&stream, Z_FINISH);
    // The buffer had room for the worst case; cut it to what was written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        EngineLog::error("Deflate", "compression did not finish");
        return {};
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Deflate::inflate(std::span<const std::uint8_t> bytes, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, RAW_WINDOW_BITS) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, CHUNK> chunk{};
    int result = Z_OK;
    // Z_OK means there may be more to come; the stream's end, damage or a lack of input leaves the
    // loop.
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = ::inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so the output never grows past the limit. With a limit of
        // 100000, a first full chunk of 65536 fits and a second one is refused.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            EngineLog::warn("Deflate", "inflated data exceeds {} bytes", maxBytes);
            return std::nullopt;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    // A truncated stream ends in Z_BUF_ERROR: no progress is possible without more input.
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace rez
