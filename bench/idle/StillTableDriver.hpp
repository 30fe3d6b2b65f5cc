#pragma once

#include <chrono>
#include <cstdio>

#include "engine/app/FramePump.hpp"

namespace rez {
class DisplayObject;
class RezavovovMobile;
}  // namespace rez

namespace rez::bench {

/// Takes the real game, started offline, to a practice table that waits for the player, as a person would: it
/// touches "Play Offline" once the offer stands still, waits for the countdown to end and the dealt cards to land,
/// then says "table still" on its report stream and does nothing more. It never asks the loop to come round
/// sooner, so that the figure measured after that line is the game's alone.
class StillTableDriver final : public FramePump {
public:
    StillTableDriver(RezavovovMobile& game, std::FILE* reports) : _game(game), _reports(reports) {}

    void poll() override;
    bool busy() const override { return false; }

private:
    enum class Phase { Offer, Table, Still };

    bool tap(const DisplayObject& object);
    double now() const;

    RezavovovMobile& _game;
    std::FILE* _reports;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    Phase _phase = Phase::Offer;
    /// When the offer or the settled table was first seen; negative while it is not.
    double _seenAt = -1;
};

}  // namespace rez::bench
