#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rez::GameServerFrames {

/// The largest body a frame may carry; a longer one is a fault of the peer.
inline constexpr std::size_t MAX_FRAME_BYTES = 65536;
/// The smallest body that can hold an object.
inline constexpr std::size_t MIN_FRAME_BYTES = 2;
/// The four bytes of the length in front of every body.
inline constexpr std::size_t HEADER_BYTES = 4;
/// The most levels of arrays and objects inside a frame's object. The protocol's own frames go a few levels deep;
/// a body of thousands of levels would exhaust the stack of every copy and text of it that the game makes.
inline constexpr int MAX_FRAME_DEPTH = 64;

/// One frame on the wire: the length, then the object as compact JSON. The object must have a text `t` and fit
/// `MAX_FRAME_BYTES`; anything else is a fault of the caller and gives none.
std::optional<std::vector<std::uint8_t>> encode(const nlohmann::json& frame);

/// Reads the frames of one connection from its bytes as they arrive, in whatever pieces.
///
/// A fault of the peer (a length out of bounds, a body that is no object with a text `t` or is nested deeper than
/// `MAX_FRAME_DEPTH`) stops the reader for
/// good: the connection must be closed, and `fault` says why, for the log.
class Reader {
public:
    /// Takes the next bytes of the connection and appends each complete frame to `frames`. False once the
    /// stream is at fault; later calls read nothing.
    bool feed(std::span<const std::uint8_t> bytes, std::vector<nlohmann::json>& frames);
    /// Part of a frame has arrived and the rest has not.
    bool insideFrame() const { return !_buffer.empty(); }
    /// Why the stream was refused; empty while it is sound.
    const std::string& fault() const { return _fault; }
    bool faulty() const { return !_fault.empty(); }
    /// The words for a connection that ended inside a frame, when it did; empty otherwise.
    std::string faultAtEnd() const;

private:
    bool refuse(std::string reason);

    std::vector<std::uint8_t> _buffer;
    std::string _fault;
};

}  // namespace rez::GameServerFrames
