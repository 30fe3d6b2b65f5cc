#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/MemberKey.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

/// Synchronous named events, heard in registration order, each listener belonging to an owner.
///
/// A listener added during a dispatch misses it; one removed during a dispatch is not called
/// afterwards; one whose owner has gone is skipped. The same (owner, member function) registered
/// twice counts once. A listener may destroy the dispatcher that calls it (a connection dropped by its own
/// listener): the dispatch ends there and no later listener hears it.
class EventDispatcher {
public:
    using Handler = std::function<void(const void* payload, EventContext& context)>;

    EventDispatcher() = default;
    ~EventDispatcher() { *_alive = false; }
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    template <class P, class C>
    void listen(C* owner, const Event<P>& event, void (C::*member)(const P&)) {
        add(*owner, event.name, &typeid(P), MemberKey(member),
            [owner, member](const void* payload, EventContext&) { (owner->*member)(*static_cast<const P*>(payload)); });
    }

    template <class P, class C>
    void listen(C* owner, const Event<P>& event, void (C::*member)(const P&, EventContext&)) {
        add(*owner, event.name, &typeid(P), MemberKey(member), [owner, member](const void* payload, EventContext& context) {
            (owner->*member)(*static_cast<const P*>(payload), context);
        });
    }

    template <class P, class C>
    void listen(C* owner, const Event<P>& event, void (C::*member)()) {
        add(*owner, event.name, nullptr, MemberKey(member), [owner, member](const void*, EventContext&) { (owner->*member)(); });
    }

    /// Hears the event whatever its payload, with the dispatch's context: for a name that several shapes share.
    template <class P, class C>
    void listen(C* owner, const Event<P>& event, void (C::*member)(EventContext&)) {
        add(*owner, event.name, nullptr, MemberKey(member),
            [owner, member](const void*, EventContext& context) { (owner->*member)(context); });
    }

    /// Hears the event whatever its payload: `payload` is the event's when it is a `P`, else none. For a name
    /// that several shapes share where only one of them carries what the listener reads.
    template <class P, class C>
    void listen(C* owner, const Event<P>& event, void (C::*member)(const P*, EventContext&)) {
        add(*owner, event.name, nullptr, MemberKey(member), [owner, member](const void* payload, EventContext& context) {
            const bool fits = context.payloadType() != nullptr && *context.payloadType() == typeid(P);
            (owner->*member)(fits ? static_cast<const P*>(payload) : nullptr, context);
        });
    }

    /// A listener written in place. Each call adds one: lambdas are never recognised as repeats.
    template <class P, class F>
    void listen(const Owner& owner, const Event<P>& event, F&& function) {
        if constexpr (std::is_invocable_v<F, const P&, EventContext&>) {
            add(owner, event.name, &typeid(P), {},
                [f = std::forward<F>(function)](const void* payload, EventContext& context) mutable {
                    f(*static_cast<const P*>(payload), context);
                });
        } else if constexpr (std::is_invocable_v<F, const P&>) {
            add(owner, event.name, &typeid(P), {}, [f = std::forward<F>(function)](const void* payload, EventContext&) mutable {
                f(*static_cast<const P*>(payload));
            });
        } else {
            static_assert(std::is_invocable_v<F>, "a listener takes the payload, the payload and the context, or nothing");
            add(owner, event.name, nullptr, {}, [f = std::forward<F>(function)](const void*, EventContext&) mutable { f(); });
        }
    }

    /// Hears an event by name whatever its payload: for promises and requests that carry event names.
    void listenName(const Owner& owner, std::string_view name, std::function<void()> function);

    template <class P, class C, class M>
    void unlisten(C* owner, const Event<P>& event, M member) {
        remove(owner, event.name, MemberKey(member));
    }
    /// Takes every listener of this owner off this dispatcher.
    void unlistenAll(const Owner& owner);
    /// Takes every listener of this owner for one name off this dispatcher.
    void unlistenName(const Owner& owner, std::string_view name);
    /// Takes every listener off; safe from inside one of them.
    void clear();

    template <class P>
    void dispatch(const Event<P>& event, const P& payload) {
        EventContext context;
        dispatchRaw(event.name, &typeid(P), &payload, context);
    }
    void dispatch(const Event<NoPayload>& event) {
        static const NoPayload none;
        EventContext context;
        dispatchRaw(event.name, &typeid(NoPayload), &none, context);
    }

    /// Runs the listeners of a name with a prepared context; display objects use it for bubbling.
    void dispatchRaw(std::string_view name, const std::type_info* payloadType, const void* payload, EventContext& context);

    bool hasListener(std::string_view name) const;
    std::size_t listenerCount() const;

private:
    struct Listener {
        OwnerLink owner;
        MemberKey member;
        const std::type_info* payloadType;
        Handler handler;
        std::uint64_t sequence;
        bool removed = false;
    };
    struct List {
        std::vector<std::shared_ptr<Listener>> listeners;
        int dispatching = 0;
        bool needsCompaction = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void add(const Owner& owner, std::string_view name, const std::type_info* payloadType, MemberKey member, Handler handler);
    void remove(const Owner* owner, std::string_view name, MemberKey member);
    static void compact(List& list);

    std::unordered_map<std::string, List, NameHash, std::equal_to<>> _lists;
    std::uint64_t _nextSequence = 1;
    /// Cleared when the dispatcher goes, so that a dispatch under way stops touching it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace rez
