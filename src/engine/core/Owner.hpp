#pragma once

#include <memory>

namespace rez {

/// A weak link to an owner's life: it expires when the owner ends its registrations or goes away.
using OwnerToken = std::weak_ptr<const void>;

/// Something that listeners, tweens, timers, requests and bindings belong to; they end with it.
class Owner {
public:
    Owner() : _life(std::make_shared<char>(0)) {}
    // A copy is a new owner: registrations belong to one object only.
    Owner(const Owner&) : Owner() {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner() = default;

    OwnerToken ownerToken() const { return _life; }

    /// Ends every registration made so far; registrations made later work as usual.
    void endRegistrations() { _life = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> _life;
};

/// A registration's view of its owner: which object it was, and whether it still stands.
class OwnerLink {
public:
    OwnerLink() = default;
    explicit OwnerLink(const Owner& owner) : _owner(&owner), _token(owner.ownerToken()) {}

    bool alive() const { return _owner != nullptr && !_token.expired(); }
    const Owner* owner() const { return _owner; }

private:
    const Owner* _owner = nullptr;
    OwnerToken _token;
};

}  // namespace rez
