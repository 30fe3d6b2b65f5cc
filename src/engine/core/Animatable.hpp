#pragma once

namespace rez {

/// Something that the frame clock advances: a tween, a delayed call, a particle system.
class Animatable {
public:
    virtual ~Animatable() = default;

    /// Moves on by `seconds` of frame time.
    virtual void advanceTime(double seconds) = 0;
    /// A finished animatable is dropped by its clock.
    virtual bool finished() const = 0;
    /// The object it animates, if any, so that it can be found and removed by target.
    virtual const void* target() const { return nullptr; }
};

}  // namespace rez
