#pragma once

#include <memory>

#include "platform/managers/web/INativeSplash.hpp"

namespace rez {

class Container;
class Image;

/// The native splash on the stage's overlay, above the whole GPU picture: what covers the game at start and,
/// for the activity manager, while the game is away or its textures are rebuilt. Registered by type as the
/// `INativeSplash`.
class IntroNativeSplash final : public INativeSplash {
public:
    explicit IntroNativeSplash(Container& overlay);
    ~IntroNativeSplash() override;

    /// Draws the splash of `IntroNativeFactory` for the look once; a picture on the overlay is replaced in place.
    void make(const SplashLook& look) override;
    /// Puts the picture on the overlay, above everything; nothing happens before `make` or when it is shown.
    void show() override;
    void remove() override;
    bool shown() const;

private:
    Container& _overlay;
    std::shared_ptr<Image> _picture;
};

}  // namespace rez
