#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/SqliteDatabase.hpp"

namespace rez::devserver {

/// The server's books in SQLite: players, their sessions and wallets, and the journal of booked batches.
class Books {
public:
    struct Player {
        std::int64_t id = 0;
        std::int64_t xp = 0;
        std::int64_t nextCoinsBonusMs = 0;
        std::int64_t lastDailyBonusDay = -1;
        bool welcomeBonusTaken = false;
        bool rated = false;
    };
    /// Where the game was installed from, as the attribution service told the game.
    struct InstallSource {
        std::string source;
        std::string affId;
        bool isNew = false;
    };
    /// A message waiting in a player's message center.
    struct Message {
        std::int64_t id = 0;
        std::int64_t recipient = 0;
        std::int64_t sender = 0;
        std::string type;
        std::string title;
        std::int64_t coins = 0;
        std::int64_t sentMs = 0;
    };
    struct Session {
        std::string id;
        std::int64_t player = 0;
        std::string secret;
        std::int64_t expiresMs = 0;
    };

    /// Opens the books at `path` (":memory:" for tests) and creates the tables they lack.
    explicit Books(const std::string& path);

    /// Guest tokens are kept only as digests: the books never hold a player's credential.
    std::optional<std::int64_t> playerByToken(const std::string& token);
    std::int64_t createPlayer(const std::string& token, std::int64_t coins, std::int64_t nextCoinsBonusMs);
    Player player(std::int64_t id);
    void savePlayer(const Player& player);

    std::int64_t coins(std::int64_t player);
    void addCoins(std::int64_t player, std::int64_t delta);

    void openSession(const Session& session);
    std::optional<Session> session(const std::string& id);
    void extendSession(const std::string& id, std::int64_t expiresMs);
    void closeSession(const std::string& id);
    /// Ends every open session at once, as if each had run out.
    void expireAllSessions();
    void expireSessionsOf(std::int64_t player);

    /// Social accounts: each account of the social network names one player, and a player has at most one social
    /// account. The network's account ids are kept as digests, like guest tokens.
    std::optional<std::int64_t> playerBySocialAccount(const std::string& account);
    bool hasSocialAccount(std::int64_t player);
    void linkSocialAccount(const std::string& account, std::int64_t player);

    /// The install source is kept as first told; later reports change nothing.
    std::optional<InstallSource> installSource(std::int64_t player);
    void storeInstallSource(std::int64_t player, const InstallSource& source, std::int64_t storedMs);
    /// Whether each of the player's devices takes push notifications, by device token.
    void saveDeviceSetting(std::int64_t player, const std::string& deviceToken, bool enabled);
    std::map<std::string, bool> deviceSettings(std::int64_t player);

    /// Receipts of the billing service, by their order id: each one is credited once, whoever reports it.
    bool receiptBooked(const std::string& orderId);
    void bookReceipt(const std::string& orderId, std::int64_t player, std::int64_t bookedMs);
    /// The server's own secrets, made where they are first needed and kept with the books; none never made.
    std::optional<std::string> secret(const std::string& name);
    void storeSecret(const std::string& name, const std::string& value);

    /// Whether something that may be taken once (a collection item, a video reward) was taken.
    bool taken(std::int64_t player, const std::string& key);
    void markTaken(std::int64_t player, const std::string& key);
    /// What the player took under keys that start with `prefix`, the prefix cut off, in key order.
    std::vector<std::string> takenUnder(std::int64_t player, const std::string& prefix);
    bool playerExists(std::int64_t id);

    /// The reply given when the player's batch known by `key` (its name, or the digest of its contents) was booked.
    std::optional<std::string> bookedReply(std::int64_t player, const std::string& key);
    std::int64_t bookBatch(std::int64_t player, const std::string& key, std::int64_t bookedMs, const std::string& reply);
    void journal(std::int64_t batch, const std::string& type, std::int64_t coins, std::int64_t xp, const std::string& detail);
    std::int64_t journalCoinsTotal(std::int64_t player);

    /// The message centers: `addMessage` gives the new message's id; `takeMessage` removes one of the recipient's
    /// messages and gives it, none when the recipient has no message of that id.
    std::int64_t addMessage(const Message& message);
    std::vector<Message> messagesFor(std::int64_t recipient);
    std::optional<Message> takeMessage(std::int64_t recipient, std::int64_t id);
    /// When the player last asked a friend for coins; none when never.
    std::optional<std::int64_t> lastCoinRequest(std::int64_t player, std::int64_t friendId);
    void storeCoinRequest(std::int64_t player, std::int64_t friendId, std::int64_t askedMs);
    /// The coins of the player's journal entries of one type, such as the "entrance_fee" of live matches.
    std::int64_t journalCoins(std::int64_t player, const std::string& type);

    template <class Work>
    void transaction(Work&& work) {
        _database.transaction(std::forward<Work>(work));
    }

private:
    SqliteDatabase _database;
};

}  // namespace rez::devserver
