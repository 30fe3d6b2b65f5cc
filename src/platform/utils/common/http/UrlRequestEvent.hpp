#pragma once

#include "platform/events/EventData.hpp"

namespace rez {

/// What the serial URL manager's success events carry: the body and the URL of the request it came from.
/// Events are payloads on the one dispatcher here, so it is the payload every load by URL reports with.
using UrlRequestEvent = UrlLoaded;

}  // namespace rez
