#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class EventQueue;
class GameDesign;
struct ServerSettings;

/// Checks a signed progress batch and books its records once: coins, experience, level awards and what was taken.
class ProgressBookkeeper {
public:
    /// What the books remember a tutorial step done under: this, followed by the step's key.
    static constexpr std::string_view TUTORIAL_STEP_PREFIX = "tutorial_step:";

    ProgressBookkeeper(Books& books, const GameDesign& design, const ServerSettings& settings, EventQueue& events,
                       const WallClock& clock);

    /// `data` is {value, hash}. A repeat of a booked batch gets the first reply again and changes nothing: a batch
    /// is known by its name when it has one, else by its contents.
    ApiReply book(const Books::Session& session, const nlohmann::json& data);

    /// Books `xp` for the player as a batch of its own, with the awards and announcements of the levels it reaches,
    /// as a match that paid it would.
    void grantXp(std::int64_t player, std::int64_t xp);

    /// The signature the game must send for `value` under a session and its secret.
    std::string signature(const Books::Session& session, const std::string& value) const;

private:
    struct Entry {
        std::string type;
        std::int64_t coins = 0;
        std::int64_t xp = 0;
        std::string detail;
    };
    struct Outcome {
        std::vector<Entry> entries;
        nlohmann::json coinsBonusReply;  // set when a record collected the timed bonus
        std::int64_t coins = 0;          // the wallet as the records so far leave it
        bool itemsChanged = false;       // a record used up an owned item: the game is told to reload them
    };

    Outcome apply(Books::Player& player, const nlohmann::json& actions);
    /// The award of each level from the one before the outcome up to the one that `player` has reached.
    void addLevelAwards(int levelBefore, const Books::Player& player, Outcome& outcome) const;
    /// Journals the outcome as the batch `key`, pays its coins and saves the player; inside a transaction. Returns
    /// the change of the wallet.
    std::int64_t bookOutcome(const Books::Player& player, const std::string& key, const Outcome& outcome,
                             const std::string& reply);
    Entry applyRecord(Books::Player& player, const nlohmann::json& record, Outcome& outcome);
    Entry gameAction(const nlohmann::json& value, const nlohmann::json& record);
    Entry useBonus(Books::Player& player, const nlohmann::json& value, Outcome& outcome);
    Entry collectItem(Books::Player& player, const nlohmann::json& value);
    Entry collectCoinsBonus(Books::Player& player, Outcome& outcome);
    Entry collectVideoBonus(Books::Player& player, const nlohmann::json& value);
    Entry buy(Books::Player& player, const nlohmann::json& value, const nlohmann::json& record, const Outcome& outcome);
    /// A rating of 1 to 5 pays the prize once; 0, the popup closed unrated, pays nothing and leaves the ask open.
    Entry rate(Books::Player& player, const nlohmann::json& value);
    Entry tutorialStep(Books::Player& player, const nlohmann::json& value);
    void announce(std::int64_t player, int levelBefore, const Books::Player& after, bool xpChanged, bool walletChanged,
                  bool itemsChanged = false);

    Books& _books;
    const GameDesign& _design;
    const ServerSettings& _settings;
    EventQueue& _events;
    const WallClock& _clock;
};

}  // namespace rez::devserver
