/*
 * Keeps the dev server's lasting state in an SQLite database: players, wallets, sessions, rewards
 * taken, booked batches with their journal, messages and more. The constructor creates the tables,
 * and each method then runs one or two statements with bound values. Absent rows come back as an
 * empty optional, a zero or a default value. Players are created first, since the other tables
 * refer to their ids, and a batch is booked before its journal lines, which need its id. Except
 * for createPlayer(), the methods open no transaction themselves, so a caller whose changes belong
 * together has to group them.
 */
#include "devserver/Books.hpp"

#include "engine/codec/Digest.hpp"

namespace rez::devserver {

namespace {

// Run at each opening. IF NOT EXISTS leaves a present table as it is, so a column changed here
// does not reach an existing database. The INSERT statements below name no columns and depend on
// this column order.
constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, token_digest TEXT UNIQUE NOT NULL, xp INTEGER NOT NULL,"
    " next_coins_bonus_ms INTEGER NOT NULL, last_daily_bonus_day INTEGER NOT NULL, welcome_taken INTEGER NOT NULL,"
    " rated INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS wallets (player INTEGER PRIMARY KEY REFERENCES players(id), coins INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, player INTEGER NOT NULL REFERENCES players(id),"
    " secret TEXT NOT NULL, expires_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS taken (player INTEGER NOT NULL REFERENCES players(id), key TEXT NOT NULL,"
    " PRIMARY KEY (player, key))",
    "CREATE TABLE IF NOT EXISTS batches (id INTEGER PRIMARY KEY, player INTEGER NOT NULL REFERENCES players(id),"
    " digest TEXT NOT NULL, booked_ms INTEGER NOT NULL, reply TEXT NOT NULL, UNIQUE (player, digest))",
    "CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY, batch INTEGER NOT NULL REFERENCES batches(id),"
    " type TEXT NOT NULL, coins INTEGER NOT NULL, xp INTEGER NOT NULL, detail TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS social_accounts (token_digest TEXT PRIMARY KEY, player INTEGER UNIQUE NOT NULL"
    " REFERENCES players(id))",
    "CREATE TABLE IF NOT EXISTS install_sources (player INTEGER PRIMARY KEY REFERENCES players(id), source TEXT NOT NULL,"
    " aff_id TEXT NOT NULL, is_new INTEGER NOT NULL, stored_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS receipts (order_id TEXT PRIMARY KEY, player INTEGER NOT NULL REFERENCES players(id),"
    " booked_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS device_settings (player INTEGER NOT NULL REFERENCES players(id), device_token TEXT NOT NULL,"
    " enabled INTEGER NOT NULL, PRIMARY KEY (player, device_token))",
    "CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY, recipient INTEGER NOT NULL REFERENCES players(id),"
    " sender INTEGER NOT NULL REFERENCES players(id), type TEXT NOT NULL, title TEXT NOT NULL, coins INTEGER NOT NULL,"
    " sent_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS coin_requests (player INTEGER NOT NULL REFERENCES players(id),"
    " friend INTEGER NOT NULL REFERENCES players(id), asked_ms INTEGER NOT NULL, PRIMARY KEY (player, friend))",
};

// Used for storing and for looking up alike, because the tables hold only the digest; another
// digest would make every stored token and social account unfindable.
std::string tokenDigest(const std::string& token) { return Digest::md5Hex(token); }

}  // namespace

Books::Books(const std::string& path) : _database(path) {
    for (const char* statement : SCHEMA) _database.execute(statement);
}

// An unknown token is an ordinary result, not an error; no player is created here.
std::optional<std::int64_t> Books::playerByToken(const std::string& token) {
    const auto rows = _database.query("SELECT id FROM players WHERE token_digest = ?", {tokenDigest(token)});
    if (rows.empty()) return std::nullopt;
    return SqliteDatabase::integer(rows[0][0]);
}

// The transaction keeps a player from existing without a wallet, for which addCoins() would change
// nothing. The NULL lets SQLite give the id, which the wallet then shares. A new player starts
// with 0 xp, day -1 as the last daily bonus and both flags off. A token can belong to one player
// only, as its digest is unique.
std::int64_t Books::createPlayer(const std::string& token, std::int64_t coins, std::int64_t nextCoinsBonusMs) {
    std::int64_t id = 0;
    transaction([&] {
        _database.execute("INSERT INTO players VALUES (NULL, ?, 0, ?, -1, 0, 0)", {tokenDigest(token), nextCoinsBonusMs});
        id = _database.lastInsertId();
        _database.execute("INSERT INTO wallets VALUES (?, ?)", {id, coins});
    });
    return id;
}

Books::Player Books::player(std::int64_t id) {
    const auto rows = _database.query(
        "SELECT xp, next_coins_bonus_ms, last_daily_bonus_day, welcome_taken, rated FROM players WHERE id = ?", {id});
    Player player;
    // For an unknown id the default Player is returned, without the asked id in it; playerExists()
    // tells the two cases apart.
    if (rows.empty()) return player;
    const auto& row = rows[0];
    player.id = id;
    player.xp = SqliteDatabase::integer(row[0]);
    player.nextCoinsBonusMs = SqliteDatabase::integer(row[1]);
    player.lastDailyBonusDay = SqliteDatabase::integer(row[2]);
    player.welcomeBonusTaken = SqliteDatabase::integer(row[3]) != 0;
    player.rated = SqliteDatabase::integer(row[4]) != 0;
    return player;
}

// Writes all five columns, so the argument should come from a fresh player() call, or newer values
// are overwritten. Coins are not part of it; they change through addCoins(). An unknown id changes
// no row.
void Books::savePlayer(const Player& player) {
    _database.execute(
        "UPDATE players SET xp = ?, next_coins_bonus_ms = ?, last_daily_bonus_day = ?, welcome_taken = ?, rated = ? WHERE id = ?",
        {player.xp, player.nextCoinsBonusMs, player.lastDailyBonusDay, std::int64_t{player.welcomeBonusTaken},
         std::int64_t{player.rated}, player.id});
}

// A missing wallet reads as 0, the same as an empty one.
std::int64_t Books::coins(std::int64_t player) {
    const auto rows = _database.query("SELECT coins FROM wallets WHERE player = ?", {player});
    return rows.empty() ? 0 : SqliteDatabase::integer(rows[0][0]);
}

// The sum is formed inside the statement, so no balance read earlier can be written back. A
// negative delta takes coins: -200 on 500 leaves 300. No lower limit is applied here.
void Books::addCoins(std::int64_t player, std::int64_t delta) {
    _database.execute("UPDATE wallets SET coins = coins + ? WHERE player = ?", {delta, player});
}

void Books::openSession(const Session& session) {
    _database.execute("INSERT INTO sessions VALUES (?, ?, ?, ?)",
                      {session.id, session.player, session.secret, session.expiresMs});
}

// Expired sessions are returned as well, for no clock is consulted; the caller compares
// `expiresMs` itself.
std::optional<Books::Session> Books::session(const std::string& id) {
    const auto rows = _database.query("SELECT player, secret, expires_ms FROM sessions WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return Session{id, SqliteDatabase::integer(rows[0][0]), SqliteDatabase::text(rows[0][1]),
                   SqliteDatabase::integer(rows[0][2])};
}

// Sets the new end as a point in time and does not add to the old one. A closed session has no row
// and is not revived.
void Books::extendSession(const std::string& id, std::int64_t expiresMs) {
    _database.execute("UPDATE sessions SET expires_ms = ? WHERE id = ?", {expiresMs, id});
}

void Books::closeSession(const std::string& id) { _database.execute("DELETE FROM sessions WHERE id = ?", {id}); }

// Expiring means deleting: session() then finds nothing, just as for an id that never existed.
void Books::expireAllSessions() { _database.execute("DELETE FROM sessions"); }

void Books::expireSessionsOf(std::int64_t player) { _database.execute("DELETE FROM sessions WHERE player = ?", {player}); }

std::optional<std::int64_t> Books::playerBySocialAccount(const std::string& account) {
    const auto rows = _database.query("SELECT player FROM social_accounts WHERE token_digest = ?", {tokenDigest(account)});
    if (rows.empty()) return std::nullopt;
    return SqliteDatabase::integer(rows[0][0]);
}

bool Books::hasSocialAccount(std::int64_t player) {
    return !_database.query("SELECT 1 FROM social_accounts WHERE player = ?", {player}).empty();
}

// The link is one to one: the digest is the primary key and the player is unique. A second account
// for a player, or a second player for an account, violates the schema, so callers look first with
// playerBySocialAccount() and hasSocialAccount().
void Books::linkSocialAccount(const std::string& account, std::int64_t player) {
    _database.execute("INSERT INTO social_accounts VALUES (?, ?)", {tokenDigest(account), player});
}

std::optional<Books::InstallSource> Books::installSource(std::int64_t player) {
    const auto rows = _database.query("SELECT source, aff_id, is_new FROM install_sources WHERE player = ?", {player});
    if (rows.empty()) return std::nullopt;
    return InstallSource{SqliteDatabase::text(rows[0][0]), SqliteDatabase::text(rows[0][1]),
                         SqliteDatabase::integer(rows[0][2]) != 0};
}

// The first source stored for a player stays; later calls are ignored without an error.
void Books::storeInstallSource(std::int64_t player, const InstallSource& source, std::int64_t storedMs) {
    _database.execute("INSERT OR IGNORE INTO install_sources VALUES (?, ?, ?, ?, ?)",
                      {player, source.source, source.affId, std::int64_t{source.isNew}, storedMs});
}

// One row for each pair of player and device token: switching a device on and then off leaves a
// single row holding 0.
void Books::saveDeviceSetting(std::int64_t player, const std::string& deviceToken, bool enabled) {
    _database.execute(
        "INSERT INTO device_settings VALUES (?, ?, ?) ON CONFLICT (player, device_token) DO UPDATE SET enabled = "
        "excluded.enabled",
        {player, deviceToken, std::int64_t{enabled}});
}

std::map<std::string, bool> Books::deviceSettings(std::int64_t player) {
    std::map<std::string, bool> settings;
    for (const auto& row : _database.query("SELECT device_token, enabled FROM device_settings WHERE player = ?", {player})) {
        settings[SqliteDatabase::text(row[0])] = SqliteDatabase::integer(row[1]) != 0;
    }
    return settings;
}

// Asks across all players, since an order id is unique in the whole table; an order booked by one
// player counts as booked for the others too.
bool Books::receiptBooked(const std::string& orderId) {
    return !_database.query("SELECT 1 FROM receipts WHERE order_id = ?", {orderId}).empty();
}

// A plain INSERT, so booking the same order twice violates the primary key instead of passing
// unnoticed.
void Books::bookReceipt(const std::string& orderId, std::int64_t player, std::int64_t bookedMs) {
    _database.execute("INSERT INTO receipts VALUES (?, ?, ?)", {orderId, player, bookedMs});
}

std::optional<std::string> Books::secret(const std::string& name) {
    const auto rows = _database.query("SELECT value FROM secrets WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    return SqliteDatabase::text(rows[0][0]);
}

// Unlike the other "first one stays" tables, a new value replaces the old one under the same name.
void Books::storeSecret(const std::string& name, const std::string& value) {
    _database.execute("INSERT OR REPLACE INTO secrets VALUES (?, ?)", {name, value});
}

bool Books::taken(std::int64_t player, const std::string& key) {
    return !_database.query("SELECT 1 FROM taken WHERE player = ? AND key = ?", {player, key}).empty();
}

// Marking twice is harmless and leaves one row. It does not tell whether the key was new, so a
// caller that pays a reward asks taken() first.
void Books::markTaken(std::int64_t player, const std::string& key) {
    _database.execute("INSERT OR IGNORE INTO taken VALUES (?, ?)", {player, key});
}

std::vector<std::string> Books::takenUnder(std::int64_t player, const std::string& prefix) {
    // substr instead of LIKE: a prefix holding "%" or "_" must match as it stands.
    std::vector<std::string> keys;
    // SQLite counts from 1, so the rest of the key starts at the prefix's length plus one: under
    // "video:" the key "video:25" gives "25". The length is passed in bytes while substr() counts
    // characters of a text, which agree for ASCII prefixes. The order is that of text, with "10"
    // before "9".
    for (const auto& row : _database.query(
             "SELECT substr(key, ?) FROM taken WHERE player = ? AND substr(key, 1, ?) = ? ORDER BY key",
             {static_cast<std::int64_t>(prefix.size() + 1), player, static_cast<std::int64_t>(prefix.size()), prefix})) {
        keys.push_back(SqliteDatabase::text(row[0]));
    }
    return keys;
}

bool Books::playerExists(std::int64_t id) { return !_database.query("SELECT 1 FROM players WHERE id = ?", {id}).empty(); }

// The key counts per player, so two players may use the same one. A stored reply means that the
// batch was booked before and can be answered again without booking it twice.
std::optional<std::string> Books::bookedReply(std::int64_t player, const std::string& key) {
    // The column keeps its first name: books written before batches had names still open.
    const auto rows = _database.query("SELECT reply FROM batches WHERE player = ? AND digest = ?", {player, key});
    if (rows.empty()) return std::nullopt;
    return SqliteDatabase::text(rows[0][0]);
}

// The reply is stored in the same row as the booking, so it must be complete by now. The returned
// id is what journal() needs; a repeated key of the same player violates the unique pair.
std::int64_t Books::bookBatch(std::int64_t player, const std::string& key, std::int64_t bookedMs, const std::string& reply) {
    _database.execute("INSERT INTO batches VALUES (NULL, ?, ?, ?, ?)", {player, key, bookedMs, reply});
    return _database.lastInsertId();
}

// The line names no player: the journal sums reach the player through the batch, so a line with a
// wrong batch id counts for someone else or for nobody.
void Books::journal(std::int64_t batch, const std::string& type, std::int64_t coins, std::int64_t xp, const std::string& detail) {
    _database.execute("INSERT INTO journal VALUES (NULL, ?, ?, ?, ?, ?)", {batch, type, coins, xp, detail});
}

std::int64_t Books::addMessage(const Message& message) {
    _database.execute("INSERT INTO messages VALUES (NULL, ?, ?, ?, ?, ?, ?)",
                      {message.recipient, message.sender, message.type, message.title, message.coins, message.sentMs});
    return _database.lastInsertId();
}

namespace {

// Reads by position, so the SELECT lists in messagesFor() and takeMessage() must both keep this
// order: id, recipient, sender, type, title, coins, sent_ms.
Books::Message messageOf(const SqliteDatabase::Row& row) {
    return {SqliteDatabase::integer(row[0]), SqliteDatabase::integer(row[1]), SqliteDatabase::integer(row[2]),
            SqliteDatabase::text(row[3]),    SqliteDatabase::text(row[4]),    SqliteDatabase::integer(row[5]),
            SqliteDatabase::integer(row[6])};
}

}  // namespace

// Ordered by id, which puts older messages first, as SQLite gives a new row an id above the
// present ones.
std::vector<Books::Message> Books::messagesFor(std::int64_t recipient) {
    std::vector<Message> messages;
    for (const auto& row : _database.query(
             "SELECT id, recipient, sender, type, title, coins, sent_ms FROM messages WHERE recipient = ? ORDER BY id",
             {recipient}))
        messages.push_back(messageOf(row));
    return messages;
}

// The recipient is part of the search, so a player cannot take a message addressed to another;
// that looks the same as an unknown id. The row is read before it is deleted, and a second call
// finds nothing, so the coins in it are handed out once. A caller that credits them should do so
// in the same transaction, or a failure in between loses them.
std::optional<Books::Message> Books::takeMessage(std::int64_t recipient, std::int64_t id) {
    const auto rows =
        _database.query("SELECT id, recipient, sender, type, title, coins, sent_ms FROM messages WHERE recipient = ? AND id = ?",
                        {recipient, id});
    if (rows.empty()) return std::nullopt;
    _database.execute("DELETE FROM messages WHERE id = ?", {id});
    return messageOf(rows[0]);
}

std::optional<std::int64_t> Books::lastCoinRequest(std::int64_t player, std::int64_t friendId) {
    const auto rows = _database.query("SELECT asked_ms FROM coin_requests WHERE player = ? AND friend = ?", {player, friendId});
    if (rows.empty()) return std::nullopt;
    return SqliteDatabase::integer(rows[0][0]);
}

// Keeps only the latest time for each direction: a request from player 1 to player 2 does not
// touch the row from 2 to 1.
void Books::storeCoinRequest(std::int64_t player, std::int64_t friendId, std::int64_t askedMs) {
    _database.execute("INSERT OR REPLACE INTO coin_requests VALUES (?, ?, ?)", {player, friendId, askedMs});
}

// SUM over no rows is NULL, which COALESCE turns into 0. The query thus yields one row even for a
// player without batches, and rows[0] exists.
std::int64_t Books::journalCoinsTotal(std::int64_t player) {
    const auto rows = _database.query(
        "SELECT COALESCE(SUM(journal.coins), 0) FROM journal JOIN batches ON journal.batch = batches.id WHERE batches.player = ?",
        {player});
    return SqliteDatabase::integer(rows[0][0]);
}

// The type must match exactly; one that was never journalled sums to 0.
std::int64_t Books::journalCoins(std::int64_t player, const std::string& type) {
    const auto rows = _database.query(
        "SELECT COALESCE(SUM(journal.coins), 0) FROM journal JOIN batches ON journal.batch = batches.id "
        "WHERE batches.player = ? AND journal.type = ?",
        {player, type});
    return SqliteDatabase::integer(rows[0][0]);
}

}  // namespace rez::devserver
