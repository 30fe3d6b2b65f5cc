#pragma once

#include <memory>

namespace rez {

class InGameStore;

/// The in-match store at its current prices ("StoresModel").
class IInGameShop {
public:
    virtual ~IInGameShop() = default;

    /// Null until a usable store list has arrived.
    virtual const std::shared_ptr<InGameStore>& inGameStore() const = 0;
};

}  // namespace rez
