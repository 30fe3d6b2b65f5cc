#pragma once

namespace rez {

/// Whether the welcome bonus waits for the player ("StatsModel"): until it is offered, the lobby keeps the wallet
/// the player saw.
class IWelcomeBonus {
public:
    virtual ~IWelcomeBonus() = default;

    virtual bool welcomeBonusAvailable() const = 0;
};

}  // namespace rez
