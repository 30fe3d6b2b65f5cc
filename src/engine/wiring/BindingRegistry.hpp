#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MemberKey.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

/// Something that takes a source's property again when it is announced: a `Bound` member.
class BoundValue {
public:
    virtual void deliver() = 0;

protected:
    ~BoundValue() = default;
};

/// Where components announce that a property others are bound to has a new value (or the same one
/// again). Bound users get it on the frame after the announcement, changed or not, or at once when
/// someone asks for every pending value to be delivered now.
class BindingRegistry {
public:
    struct Binding {
        OwnerLink target;
        const void* source;
        MemberKey property;
        BoundValue* value;  // cleared when the binding ends
    };

    BindingRegistry() = default;
    BindingRegistry(const BindingRegistry&) = delete;
    BindingRegistry& operator=(const BindingRegistry&) = delete;

    /// Announces a property of `source`, named by its getter: `bindings.announce(this, &Network::isConnected)`.
    template <class S, class M>
    void announce(const S* source, M property) {
        const MemberClassOf<M>* owner = source;  // the getter's own class, as bound users see the source
        announce(static_cast<const void*>(owner), MemberKey(property));
    }
    /// Delivers every pending announcement now. The main loop calls it once a frame; a component calls it
    /// when its bound users must see a new value before it goes on.
    void deliverPending();
    bool hasPending() const { return !_pending.empty(); }

    /// Ends every binding whose user is `target`.
    void unbindAll(const Owner& target);
    /// Bindings whose user is still there.
    std::size_t size() const;

    /// Used by `Bound`: binds `value` to a property of `source`; it ends with `target` or when `value` clears it.
    std::shared_ptr<Binding> bind(const Owner& target, const void* source, MemberKey property, BoundValue& value);

private:
    void announce(const void* source, MemberKey property);
    void compact();

    std::vector<std::shared_ptr<Binding>> _bindings;
    std::vector<std::pair<const void*, MemberKey>> _pending;
    int _delivering = 0;
};

}  // namespace rez
