#pragma once

#include "engine/core/Event.hpp"

namespace rez {

/// Keeps the part of a countdown's finish that must happen even when its popup has gone by then (declined with
/// Back, or dropped by its queue): the event that lets the match start. The popup hands it over when the count
/// begins; the component that keeps it ("CountDownMediatorMediator") raises it on the global dispatcher when
/// the time comes.
class ICountdownFinishes {
public:
    virtual ~ICountdownFinishes() = default;

    virtual void raiseAfter(double seconds, const Event<>& event) = 0;
};

}  // namespace rez
