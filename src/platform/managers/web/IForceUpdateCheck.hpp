#pragma once

#include "platform/events/EventData.hpp"

namespace rez {

/// The check that stops start-up behind an update offer when a reply of the asset configuration carries an
/// update record (registered as "ApplicationVersionController").
class IForceUpdateCheck {
public:
    virtual ~IForceUpdateCheck() = default;

    /// True when start-up must stop; the offer has then been queued.
    virtual bool needForceUpdate(const ServerReply& reply) = 0;

protected:
    IForceUpdateCheck() = default;
    IForceUpdateCheck(const IForceUpdateCheck&) = default;
    IForceUpdateCheck& operator=(const IForceUpdateCheck&) = default;
};

}  // namespace rez
