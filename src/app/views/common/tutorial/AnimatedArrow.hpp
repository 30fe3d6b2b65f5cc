#pragma once

#include <memory>

#include "engine/core/ClockHandle.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class FrameClock;
class Image;
class Texture;

/// An arrow that bobs back and forth along its own length without end, to point at something. Its position is
/// the arrow's pivot, near its middle; rotate it to aim (0 points up, pi down).
class AnimatedArrow : public Container {
public:
    static constexpr float PIVOT_X = 0.45f;
    static constexpr float PIVOT_Y = 0.62f;

    /// `animationShift` is how far the arrow draws back from its tip, `animationDuration` the seconds of one way.
    explicit AnimatedArrow(std::shared_ptr<Texture> texture, float animationShift = 10, double animationDuration = 0.5);
    ~AnimatedArrow() override;

    /// Starts the bob each time the arrow enters the tree; a shift of 0 keeps it still.
    void postConstruct() override;
    /// Stops the bob as it leaves.
    void preDestroy() override;
    void dispose() override;

    const Image& image() const { return *_image; }

private:
    void stop();

    std::shared_ptr<Image> _image;
    float _animationShift;
    double _animationDuration;
    ClockHandle _bob;
    Inject<FrameClock> _juggler{this};
};

}  // namespace rez
