#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Animatable.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/TweenProperty.hpp"

namespace rez {

class FrameClock;
template <class T>
class TweenBuilder;

/// Moves numeric properties of one object from the values they have when it starts to given values,
/// on the frame clock. Built with `FrameClock::tween`.
///
/// Its delay counts from when it is added; the start values are read when the delay ends. It may run
/// several times, every second run backwards, with a pause between runs. A tween chained after it is
/// added to the clock when it ends, and never if it is removed first. It ends silently, calling nothing
/// more, when its owner or its target (when that is an `Owner`) has gone.
class Tween final : public Animatable, public std::enable_shared_from_this<Tween> {
public:
    Tween(FrameClock& clock, OwnerLink owner, const void* target, std::optional<OwnerLink> targetLife, double seconds,
          Easing easing);

    void advanceTime(double seconds) override;
    bool finished() const override;
    bool running() const override;
    const void* target() const override { return _target; }
    /// Stops it without its completion; what is chained after it never starts, or stops where it stands.
    void cancel() override;
    /// Jumps to the end as if its time had run out: the values of its last run, its update and completion
    /// calls, then what is chained after it. Does nothing once it has ended, or before it is on the clock.
    void finish();

private:
    template <class T>
    friend class TweenBuilder;
    friend class TweenHandle;
    friend class FrameClock;

    struct Channel {
        void* object;
        void (*reader)();  // the property's functions, typed again by `read` and `write`
        void (*writer)();
        double (*read)(const Channel&);
        void (*write)(const Channel&, double);
        double start = 0;
        double end = 0;
    };
    struct Call {
        OwnerLink owner;
        std::function<void()> function;
    };

    template <class B>
    void addChannel(B& object, const TweenProperty<B>& property, double end) {
        _channels.push_back(Channel{&object, reinterpret_cast<void (*)()>(property.reader()),
                                    reinterpret_cast<void (*)()>(property.writer()), &readAs<B>, &writeAs<B>, 0, end});
    }
    template <class B>
    static double readAs(const Channel& channel) {
        return reinterpret_cast<double (*)(const B&)>(channel.reader)(*static_cast<const B*>(channel.object));
    }
    template <class B>
    static void writeAs(const Channel& channel, double value) {
        reinterpret_cast<void (*)(B&, double)>(channel.writer)(*static_cast<B*>(channel.object), value);
    }

    bool gone() const;
    void begin();
    void apply();
    void complete();
    void startNext();
    static void call(const std::optional<Call>& call);

    FrameClock& _clock;
    OwnerLink _owner;
    const void* _target;
    std::optional<OwnerLink> _targetLife;
    double _duration;
    Easing _easing;
    std::vector<Channel> _channels;
    double _delayLeft = 0;
    int _runs = 1;  // 0 runs without end
    bool _reverse = false;
    double _pause = 0;
    std::optional<Call> _onStart, _onUpdate, _onComplete;

    bool _onClock = false;
    bool _started = false;
    bool _done = false;
    bool _cancelled = false;
    int _run = 0;
    bool _backwards = false;
    double _runTime = 0;
    double _pauseLeft = 0;

    std::shared_ptr<Tween> _next;         // chained, not started yet
    std::weak_ptr<Tween> _successor;      // chained and started
    std::shared_ptr<Tween> _predecessor;  // keeps the chain's start reachable through its handle
};

/// A handle to a tween (and what is chained after it), for removing or finishing it; it never keeps it alive.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    bool active() const;
    void finish() const;
    operator ClockHandle() const { return ClockHandle(_tween); }  // NOLINT: a handle is a clock handle

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace rez
