/*
 * Keeps one listener list per event name and calls its entries synchronously in the order they
 * were added. Removal only flags an entry; compact then erases flagged and ownerless entries, but
 * waits while that list is being dispatched. Dispatch in turn compacts the list once its outermost
 * run ends, so indexes stay valid while handlers add, remove or raise events. Sequence numbers,
 * shared by all names, tell a running dispatch which entries are newer than itself.
 */
#include "engine/core/EventDispatcher.hpp"

#include <algorithm>

#include "engine/core/EngineLog.hpp"

namespace rez {

void EventDispatcher::add(const Owner& owner, std::string_view name, const std::type_info* payloadType, MemberKey member,
                          Handler handler) {
    auto it = _lists.find(name);
    if (it == _lists.end()) it = _lists.emplace(std::string(name), List{}).first;
    List& list = it->second;
    if (!member.empty()) {
        // Flagged entries and those of dead owners do not count as repeats, so unlistening and
        // listening again inside a handler adds a fresh entry. Entries with an empty key skip this
        // check.
        for (const auto& listener : list.listeners) {
            if (!listener->removed && listener->owner.owner() == &owner && listener->member == member &&
                listener->owner.alive()) {
                return;
            }
        }
    }
    list.listeners.push_back(
        std::make_shared<Listener>(Listener{OwnerLink(owner), member, payloadType, std::move(handler), _nextSequence++}));
}

void EventDispatcher::listenName(const Owner& owner, std::string_view name, std::function<void()> function) {
    add(owner, name, nullptr, {}, [f = std::move(function)](const void*, EventContext&) { f(); });
}

void EventDispatcher::remove(const Owner* owner, std::string_view name, MemberKey member) {
    auto it = _lists.find(name);
    if (it == _lists.end()) return;
    for (auto& listener : it->second.listeners) {
        // A key made from a member function has a nonzero size, so it never matches listeners
        // added with an empty key; those go by owner instead.
        if (listener->owner.owner() == owner && listener->member == member) listener->removed = true;
    }
    compact(it->second);
}

void EventDispatcher::unlistenAll(const Owner& owner) {
    for (auto& [name, list] : _lists) {
        for (auto& listener : list.listeners) {
            if (listener->owner.owner() == &owner) listener->removed = true;
        }
        compact(list);
    }
}

void EventDispatcher::unlistenName(const Owner& owner, std::string_view name) {
    auto it = _lists.find(name);
    if (it == _lists.end()) return;
    for (auto& listener : it->second.listeners) {
        if (listener->owner.owner() == &owner) listener->removed = true;
    }
    compact(it->second);
}

void EventDispatcher::clear() {
    for (auto& [name, list] : _lists) {
        for (auto& listener : list.listeners) listener->removed = true;
        compact(list);
    }
}

void EventDispatcher::compact(List& list) {
    // Erasing now would shift entries under the index of a running dispatch, so the work is left
    // to it.
    if (list.dispatching > 0) {
        list.needsCompaction = true;
        return;
    }
    std::erase_if(list.listeners, [](const auto& listener) { return listener->removed || !listener->owner.alive(); });
    list.needsCompaction = false;
}

void EventDispatcher::dispatchRaw(std::string_view name, const std::type_info* payloadType, const void* payload,
                                  EventContext& context) {
    auto it = _lists.find(name);
    if (it == _lists.end()) return;
    // The map never erases lists, so this reference survives listeners that add to other names.
    List& list = it->second;
    context.setPayloadType(payloadType);
    // With _nextSequence at 5, entries 1 to 4 may run; one added by a handler gets 5 and ends the
    // loop. Appending and in-order erasing keep sequences ascending, so breaking there skips
    // nothing older.
    const std::uint64_t newest = _nextSequence;
    // A shared copy of the flag, still readable after a handler has destroyed the dispatcher.
    const std::shared_ptr<bool> alive = _alive;
    ++list.dispatching;
    bool sawDead = false;
    for (std::size_t i = 0; i < list.listeners.size(); ++i) {
        // Holds the entry by itself, since a handler may grow the vector or destroy the list while
        // it runs.
        std::shared_ptr<Listener> listener = list.listeners[i];
        if (listener->sequence >= newest) break;
        if (listener->removed) continue;
        if (!listener->owner.alive()) {
            sawDead = true;
            continue;
        }
        // A null type on either side skips the check; otherwise a mismatch must stop here, because
        // typed handlers cast the payload unchecked.
        if (listener->payloadType != nullptr && payloadType != nullptr && *listener->payloadType != *payloadType) {
            EngineLog::error("EventDispatcher", "event \"{}\" raised with a payload its listener does not take", name);
            continue;
        }
        listener->handler(payload, context);
        // The listener destroyed this dispatcher: its lists are gone.
        if (!*alive) return;
        if (context.stoppedImmediately()) break;
    }
    --list.dispatching;
    // A nested dispatch of the same name leaves the count above zero, so only the outermost one
    // compacts.
    if (list.dispatching == 0 && (list.needsCompaction || sawDead)) compact(list);
}

bool EventDispatcher::hasListener(std::string_view name) const {
    auto it = _lists.find(name);
    if (it == _lists.end()) return false;
    // Entries awaiting compaction are still in the list, so they are filtered out here.
    return std::any_of(it->second.listeners.begin(), it->second.listeners.end(),
                       [](const auto& listener) { return !listener->removed && listener->owner.alive(); });
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t count = 0;
    for (const auto& [name, list] : _lists) {
        count += static_cast<std::size_t>(std::count_if(list.listeners.begin(), list.listeners.end(), [](const auto& listener) {
            return !listener->removed && listener->owner.alive();
        }));
    }
    return count;
}

}  // namespace rez
