#pragma once

#include <typeinfo>

namespace rez {

class DisplayObject;

/// What a listener may learn of, and do to, the dispatch that called it.
class EventContext {
public:
    EventContext() = default;
    EventContext(DisplayObject* target, bool bubbles) : _target(target), _bubbles(bubbles) {}

    /// The object the event was raised on; none on the global dispatcher.
    DisplayObject* target() const { return _target; }
    /// The object whose listeners are running now.
    DisplayObject* currentTarget() const { return _currentTarget; }
    bool bubbles() const { return _bubbles; }

    /// No further object hears it; the listeners of the current one still run.
    void stopPropagation() { _stopped = true; }
    /// No further listener hears it, not even on the current object.
    void stopImmediatePropagation() { _stopped = _stoppedImmediately = true; }

    bool stopped() const { return _stopped; }
    bool stoppedImmediately() const { return _stoppedImmediately; }
    void setCurrentTarget(DisplayObject* object) { _currentTarget = object; }
    /// The type of the payload being dispatched; none when it is not known.
    const std::type_info* payloadType() const { return _payloadType; }
    void setPayloadType(const std::type_info* type) { _payloadType = type; }

private:
    DisplayObject* _target = nullptr;
    DisplayObject* _currentTarget = nullptr;
    const std::type_info* _payloadType = nullptr;
    bool _bubbles = false;
    bool _stopped = false;
    bool _stoppedImmediately = false;
};

}  // namespace rez
