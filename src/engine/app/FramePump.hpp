#pragma once

namespace rez {

/// Work that delivers outside results between frames: HTTP replies, socket frames, decoded pictures.
class FramePump {
public:
    virtual ~FramePump() = default;
    /// Hands over whatever has arrived; runs on the game thread.
    virtual void poll() = 0;
    /// Whether something is still on its way, so that the loop polls soon instead of sleeping long.
    virtual bool busy() const = 0;
};

}  // namespace rez
