#pragma once

#include <string_view>
#include <typeinfo>

namespace rez {

/// The payload of an event that carries nothing.
struct NoPayload {
    bool operator==(const NoPayload&) const = default;
};

/// A named event with its payload type. Events with equal names are one event.
template <class Payload = NoPayload>
struct Event {
    using PayloadType = Payload;
    std::string_view name;

    constexpr explicit Event(std::string_view eventName) : name(eventName) {}
};

/// An event seen without its payload type: enough to wait for it or to name it in a request.
struct EventName {
    std::string_view name;
    const std::type_info* payload = nullptr;

    EventName() = default;
    template <class P>
    constexpr EventName(const Event<P>& event) : name(event.name), payload(&typeid(P)) {}  // NOLINT: a value conversion

    bool operator==(const EventName& other) const { return name == other.name; }
};

}  // namespace rez
