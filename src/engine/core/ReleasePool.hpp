#pragma once

#include <memory>
#include <vector>

namespace rez {

/// Keeps what was dropped during a frame alive until the frame's end, so that a listener may
/// remove or drop the very object whose code is running.
class ReleasePool {
public:
    static void keep(std::shared_ptr<const void> object);
    /// Lets everything kept so far go; called once at the end of every frame.
    static void drain();
    static std::size_t size();
};

}  // namespace rez
