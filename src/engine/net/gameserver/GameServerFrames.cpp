/*
 * Turns JSON objects into length-prefixed frames and cuts a byte stream back into them. `encode`
 * stands alone, while `Reader` keeps the bytes of an unfinished frame between calls of `feed`. The
 * first broken rule goes through `refuse`, which sets the fault that makes later calls of `feed`
 * return at once.
 */
#include "engine/net/gameserver/GameServerFrames.hpp"

#include <fmt/format.h>

namespace rez::GameServerFrames {

namespace {

// Most significant byte first: 00 01 00 00 gives 65536. The caller must have four bytes at hand.
std::size_t lengthAt(const std::uint8_t* bytes) {
    return (std::size_t{bytes[0]} << 24) | (std::size_t{bytes[1]} << 16) | (std::size_t{bytes[2]} << 8) | std::size_t{bytes[3]};
}

bool typed(const nlohmann::json& frame) {
    if (!frame.is_object()) return false;
    const auto type = frame.find("t");
    return type != frame.end() && type->is_string();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encode(const nlohmann::json& frame) {
    if (!typed(frame)) return std::nullopt;
    // Text that is not valid UTF-8 gets replacement characters; the library's default handler
    // would throw.
    const std::string body = frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (body.size() > MAX_FRAME_BYTES) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HEADER_BYTES + body.size());
    const auto length = static_cast<std::uint32_t>(body.size());
    bytes.push_back(static_cast<std::uint8_t>(length >> 24));
    bytes.push_back(static_cast<std::uint8_t>(length >> 16));
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The reason must not be empty, since `faulty` judges by it. Emptying the buffer also leaves
// `faultAtEnd` nothing to report.
bool Reader::refuse(std::string reason) {
    _fault = std::move(reason);
    _buffer.clear();
    _buffer.shrink_to_fit();
    return false;
}

bool Reader::feed(std::span<const std::uint8_t> bytes, std::vector<nlohmann::json>& frames) {
    if (faulty()) return false;
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (_buffer.size() - start >= HEADER_BYTES) {
        const std::size_t length = lengthAt(_buffer.data() + start);
        // Checked before the body is waited for, so an absurd length is refused after four bytes
        // instead of filling the buffer.
        if (length < MIN_FRAME_BYTES || length > MAX_FRAME_BYTES) {
            return refuse(fmt::format("a frame of {} bytes (bounds {} to {})", length, MIN_FRAME_BYTES, MAX_FRAME_BYTES));
        }
        if (_buffer.size() - start - HEADER_BYTES < length) break;
        const auto* body = _buffer.data() + start + HEADER_BYTES;
        // The parser counts the levels as it goes; a frame nested too deep is dropped before it is built whole.
        bool tooDeep = false;
        const auto depthBound = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            tooDeep = tooDeep || depth > MAX_FRAME_DEPTH;
            return !tooDeep;
        };
        nlohmann::json frame = nlohmann::json::parse(body, body + length, depthBound, false);
        // Asked first, because a frame dropped for its depth also comes back discarded and would
        // be reported as not JSON.
        if (tooDeep) return refuse(fmt::format("a frame nested deeper than {} levels", MAX_FRAME_DEPTH));
        if (frame.is_discarded()) return refuse(fmt::format("a frame of {} bytes that is not JSON", length));
        if (!typed(frame)) return refuse("a frame that is no object with a text \"t\"");
        frames.push_back(std::move(frame));
        start += HEADER_BYTES + length;
    }
    // Erased once after the loop, so many frames in one piece move the remainder only once.
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

// With six bytes held and a length of 10, the words are "2 bytes into a frame of 10".
std::string Reader::faultAtEnd() const {
    if (!insideFrame()) return {};
    if (_buffer.size() < HEADER_BYTES) return fmt::format("the connection ended {} bytes into a frame's length", _buffer.size());
    return fmt::format("the connection ended {} bytes into a frame of {}", _buffer.size() - HEADER_BYTES,
                       lengthAt(_buffer.data()));
}

}  // namespace rez::GameServerFrames
