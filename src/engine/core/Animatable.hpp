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
    /// Whether it, or the work it handed on (a chained tween), still runs: what its handle reports.
    virtual bool running() const { return !finished(); }
    /// The object it animates (see `animationTarget`), if any, so that it can be found and removed by target.
    virtual const void* target() const { return nullptr; }
    /// Stops it where it stands, when it is taken off its clock before its end: nothing more of it runs.
    virtual void cancel() {}
};

}  // namespace rez
