#pragma once

#include <string>

namespace rez {

/// How the splash picture looks: the stage's size, the caption and the UI scale.
struct SplashLook {
    int width = 0;
    int height = 0;
    std::string caption;
    bool progressBar = false;
    double scale = 1;
};

/// A still picture on the runtime's own overlay, above the GPU display: what covers the game while
/// it is in the background or while its textures are being rebuilt.
class INativeSplash {
public:
    virtual ~INativeSplash() = default;

    /// Draws the picture once; showing it later costs nothing.
    virtual void make(const SplashLook& look) = 0;
    virtual void show() = 0;
    /// Takes the picture off the overlay; nothing happens when it is not shown.
    virtual void remove() = 0;
};

}  // namespace rez
