/*
 * Turns signed batches of game records into coins, experience and taken marks in the books, then
 * queues events that tell the game what changed. A batch passes the signature check, the decoding
 * and the check for a repeat before one transaction applies its records in order to a working copy
 * of the player. The handlers of single records set marks and flags at once but hand coins and
 * experience back as entries, which are summed, journaled and saved together afterwards. Later
 * records therefore see the wallet, experience and marks that earlier ones left. Events follow the
 * transaction, so the game hears of a change after it is booked.
 */
#include "devserver/ProgressBookkeeper.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "devserver/Benefits.hpp"
#include "devserver/EventQueue.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/ServerSettings.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

// The limit for the inflated batch, 1,048,576 bytes: a short deflated text can unpack to something
// far larger.
constexpr std::size_t MAX_BATCH_BYTES = 1 << 20;
// The refusal text in book() spells this number out, so the two change together.
constexpr std::size_t MAX_BATCH_NAME = 64;
// Two floating-point products of the same factors can differ in their last digits, so prices this
// close count as equal.
constexpr double PRICE_TOLERANCE = 1e-6;
constexpr std::int64_t MAX_ACTION_COUNT = 100;
constexpr std::int64_t MS_PER_DAY = 86'400'000;
constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t MAX_RATING = 5;
constexpr const char* LOG_SOURCE = "devserver";

// Compares every character, so that the time taken says nothing about how much of a forged signature was right.
bool sameText(const std::string& left, const std::string& right) {
    // Leaving early tells no more than the length, which is no secret: an MD5 digest in hex has 32
    // characters.
    if (left.size() != right.size()) return false;
    // Equal characters give 0 under XOR, and OR keeps any bit that was ever set: 'a' against 'c'
    // (0x61, 0x63) leaves 0x02, which no later match clears.
    unsigned difference = 0;
    for (std::size_t index = 0; index < left.size(); ++index)
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    return difference == 0;
}

// Takes the location as a number or as text, so 12 and "12" both give 12. A missing field, another
// type or a text that does not start with a number gives 0.
int locationOf(const nlohmann::json& record) {
    const auto found = record.find("locID");
    if (found == record.end()) return 0;
    if (found->is_number_integer()) return found->get<int>();
    if (found->is_string()) return std::atoi(found->get<std::string>().c_str());
    return 0;
}

// Rounds to the nearest whole number, halves away from zero: 5 at a multiplier of 1.5 is 7.5 and
// becomes 8.
std::int64_t scaled(std::int64_t amount, double multiplier) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(amount) * multiplier));
}

}  // namespace

// Keeps references only, so all five objects must outlive this one.
ProgressBookkeeper::ProgressBookkeeper(Books& books, const GameDesign& design, const ServerSettings& settings, EventQueue& events,
                                       const WallClock& clock)
    : _books(books), _design(design), _settings(settings), _events(events), _clock(clock) {}

// Signs the Base64 text as it was sent, not the decoded batch. The session's id and secret are
// part of the digest, so a hash made for one session does not fit another. The game must join the
// same parts in the same order, or its batches are refused.
std::string ProgressBookkeeper::signature(const Books::Session& session, const std::string& value) const {
    return Digest::md5Hex(session.id + ":" + value + _settings.signingConstant + session.secret);
}

ApiReply ProgressBookkeeper::book(const Books::Session& session, const nlohmann::json& data) {
    if (!data.is_object() || !data.contains("value") || !data["value"].is_string() || !data.contains("hash") ||
        !data["hash"].is_string()) {
        return ApiReply::error(400, "progress needs the texts \"value\" and \"hash\"");
    }
    const std::string value = data["value"].get<std::string>();
    // Checked before anything is decoded, so an unsigned value never reaches the inflater or the
    // parser.
    if (!sameText(data["hash"].get<std::string>(), signature(session, value))) {
        EngineLog::warn(LOG_SOURCE, "refused a progress batch of player {}: the signature does not match", session.player);
        return ApiReply::error(403, "the signature does not match");
    }
    // Each stage passes its failure on: bad Base64 or a failed inflate ends as a null value, and
    // the parser, told not to throw, returns a discarded one. Neither is an object, so the single
    // check below catches them all.
    const auto packed = Base64::decode(value);
    const auto bytes = packed ? Deflate::inflate(*packed, MAX_BATCH_BYTES) : std::nullopt;
    const nlohmann::json batch = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
    if (!batch.is_object() || !batch.contains("actions") || !batch["actions"].is_array()) {
        return ApiReply::error(400, "the progress value is not Base64 of deflated {\"actions\": [...]}");
    }

    // The game sends a batch again, unchanged, when it never saw the reply. Its name tells it from a new batch whose
    // records happen to be the same (a timed bonus carries no time stamp); a batch without a name is known by its
    // contents.
    std::string key = Digest::md5Hex(value);
    if (const auto name = batch.find("batch"); name != batch.end()) {
        if (!name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().size() > MAX_BATCH_NAME) {
            return ApiReply::error(400, "the batch name must be a text of 1 to 64 characters");
        }
        // The prefix keeps names apart from the other keys that batches are booked under: a bare
        // MD5 digest, "grant:" and "purchase:". A batch named like one of those cannot be taken
        // for it.
        key = "batch:" + name->get<std::string>();
    }
    // A repeat leaves here with the stored reply, before any record is applied or any event is
    // queued.
    if (const auto reply = _books.bookedReply(session.player, key)) {
        EngineLog::info(LOG_SOURCE, "player {} sent a booked batch again; it is not booked twice", session.player);
        return ApiReply::ok(nlohmann::json::parse(*reply));
    }

    nlohmann::json replyData = nlohmann::json::object();
    // A working copy: the records change it in memory, and bookOutcome() writes it back. Level and
    // experience are noted first, because apply() raises the experience and announce() needs the
    // state before.
    Books::Player player = _books.player(session.player);
    const int levelBefore = _design.levelFor(player.xp).level;
    const std::int64_t xpBefore = player.xp;
    std::int64_t coinsChange = 0;
    bool itemsChanged = false;
    // The marks set while applying, the journal, the coins and the player belong to one
    // transaction. The reply is stored with them, so a batch known as booked also has its answer.
    _books.transaction([&] {
        Outcome outcome = apply(player, batch["actions"]);
        // The reply stays an empty object unless the timed bonus was asked for; then it is a list
        // with one element. If several records ask for it, the last answer is the one sent.
        if (!outcome.coinsBonusReply.is_null()) replyData = nlohmann::json::array({outcome.coinsBonusReply});
        coinsChange = bookOutcome(player, key, outcome, replyData.dump());
        itemsChanged = outcome.itemsChanged;
    });
    announce(session.player, levelBefore, player, player.xp != xpBefore, coinsChange != 0, itemsChanged);
    return ApiReply::ok(replyData);
}

void ProgressBookkeeper::grantXp(std::int64_t playerId, std::int64_t xp) {
    Books::Player player = _books.player(playerId);
    const int levelBefore = _design.levelFor(player.xp).level;
    // Known by the experience it starts from, so that each grant is a batch of its own.
    const std::string key = fmt::format("grant:{}+{}", player.xp, xp);
    Outcome outcome;
    // The type and detail matter to the journal alone; the experience itself is added to the
    // player on the next line.
    outcome.entries.push_back({"granted_xp", 0, xp, "granted"});
    player.xp += xp;
    // Needs the raised experience, since it derives the level reached from the player it is given.
    addLevelAwards(levelBefore, player, outcome);
    std::int64_t coinsChange = 0;
    _books.transaction([&] { coinsChange = bookOutcome(player, key, outcome, "{}"); });
    announce(playerId, levelBefore, player, true, coinsChange != 0);
}

// Experience is not added here: the callers have already raised it in `player`, and saving the
// player stores it. Coins are the opposite, existing only in the entries until this sum is paid,
// so a purchase of 30 and a win of 50 reach the wallet as one change of 20.
std::int64_t ProgressBookkeeper::bookOutcome(const Books::Player& player, const std::string& key, const Outcome& outcome,
                                             const std::string& reply) {
    // Comes first because the journal lines below refer to the batch by the id it returns.
    const std::int64_t batchId = _books.bookBatch(player.id, key, _clock.epochMs(), reply);
    std::int64_t coinsChange = 0;
    for (const Entry& entry : outcome.entries) {
        // Refused records are journaled too, with zero amounts and the reason as detail.
        _books.journal(batchId, entry.type, entry.coins, entry.xp, entry.detail);
        coinsChange += entry.coins;
    }
    _books.addCoins(player.id, coinsChange);
    _books.savePlayer(player);
    return coinsChange;
}

// Keeps a running wallet so that a purchase can spend what earlier records of the batch earned:
// with 10 coins held, an action paying 50 makes a purchase for 40 possible and leaves 20. Level
// awards are added after the loop, so purchases in the same batch cannot draw on them.
ProgressBookkeeper::Outcome ProgressBookkeeper::apply(Books::Player& player, const nlohmann::json& actions) {
    Outcome outcome;
    outcome.coins = _books.coins(player.id);
    const int levelBefore = _design.levelFor(player.xp).level;
    for (const auto& record : actions) {
        // An element that is not an object is journaled as unknown and the rest of the batch still
        // counts.
        Entry entry = record.is_object() ? applyRecord(player, record, outcome) : Entry{"unknown", 0, 0, "not a record"};
        player.xp += entry.xp;
        outcome.coins += entry.coins;
        outcome.entries.push_back(std::move(entry));
    }
    addLevelAwards(levelBefore, player, outcome);
    return outcome;
}

// Adds one entry for each level crossed: going from 4 to 6 awards 5 and 6, and an unchanged level
// adds nothing. The awards carry no experience, so they cannot lift the player further and one
// pass is enough. A level without a design record is passed over.
void ProgressBookkeeper::addLevelAwards(int levelBefore, const Books::Player& player, Outcome& outcome) const {
    const int levelAfter = _design.levelFor(player.xp).level;
    for (int level = levelBefore + 1; level <= levelAfter; ++level) {
        const GameDesign::Level* reached = _design.level(level);
        if (reached != nullptr) outcome.entries.push_back({"level_award", reached->awardCoins, 0, std::to_string(level)});
    }
}

ProgressBookkeeper::Entry ProgressBookkeeper::applyRecord(Books::Player& player, const nlohmann::json& record, Outcome& outcome) {
    const std::string type = record.value("type", "");
    // Replacing a missing or wrongly typed value by an empty object lets the handlers look keys up
    // without checking for an object themselves.
    const nlohmann::json value =
        record.contains("value") && record["value"].is_object() ? record["value"] : nlohmann::json::object();
    if (type == "game_action") return gameAction(value, record);
    if (type == "use") return useBonus(player, value, outcome);
    if (type == "collect_item") return collectItem(player, value);
    if (type == "collect_coins_bonus") return collectCoinsBonus(player, outcome);
    if (type == "rate_us") return rate(player, value);
    if (type == "tutorial_step") return tutorialStep(player, value);
    if (type == "buy") return buy(player, value, record, outcome);
    if (type == "collect_video_bonus") return collectVideoBonus(player, value);
    // The journal keeps the type's own name, so such records can be found there later.
    EngineLog::warn(LOG_SOURCE, "a \"{}\" record is journaled but not booked", type);
    return {type.empty() ? "unknown" : type, 0, 0, "not booked"};
}

ProgressBookkeeper::Entry ProgressBookkeeper::tutorialStep(Books::Player& player, const nlohmann::json& value) {
    // Only the design's own steps are remembered: the next logins report them done.
    const std::string id = value.contains("id") && value["id"].is_string() ? value["id"].get<std::string>() : "";
    const std::vector<std::string> steps = _design.tutorialSteps();
    if (std::find(steps.begin(), steps.end(), id) == steps.end()) return {"tutorial_step", 0, 0, "unknown step " + id};
    const std::string key = std::string(TUTORIAL_STEP_PREFIX) + id;
    // A step reported again gets another journal line but no second mark.
    if (!_books.taken(player.id, key)) _books.markTaken(player.id, key);
    return {"tutorial_step", 0, 0, id};
}

// The record says what was done and how often; what it pays comes from the design. The location is
// read from the record itself, since it stands beside the value and not inside it. A count that is
// missing or not an integer means one.
ProgressBookkeeper::Entry ProgressBookkeeper::gameAction(const nlohmann::json& value, const nlohmann::json& record) {
    const std::string name = value.value("action", "");
    const auto action = _design.action(name);
    const std::int64_t count =
        value.contains("count") && value["count"].is_number_integer() ? value["count"].get<std::int64_t>() : 1;
    if (!action || count < 1 || count > MAX_ACTION_COUNT) {
        EngineLog::warn(LOG_SOURCE, "game action \"{}\" x {} pays nothing", name, count);
        return {"game_action", 0, 0, name + " refused"};
    }
    const int location = locationOf(record);
    // Multiplied by the count before rounding, so rounding happens once: 3 coins, five times, at
    // 1.5 give 22.5 and pay 23, while rounding each action would pay 25.
    return {"game_action", scaled(action->coins * count, _design.coinsMultiplier(location)),
            scaled(action->xp * count, _design.xpMultiplier(location)), name};
}

ProgressBookkeeper::Entry ProgressBookkeeper::useBonus(Books::Player& player, const nlohmann::json& value, Outcome& outcome) {
    const std::string item = value.value("item", "");
    if (item == "daily_bonus") {
        // Whole days since the clock's epoch, not 24 hours since the last bonus: 86,399,999 ms is
        // still day 0 and 86,400,000 ms is day 1. Two bonuses can thus be minutes apart, on either
        // side of the day's change.
        const std::int64_t today = _clock.epochMs() / MS_PER_DAY;
        if (player.lastDailyBonusDay == today) return {"use", 0, 0, "daily_bonus already taken today"};
        player.lastDailyBonusDay = today;
        outcome.itemsChanged = true;
        return {"use", _design.dailyBonusCoins(), 0, item};
    }
    if (item == "welcome_bonus") {
        if (player.welcomeBonusTaken) return {"use", 0, 0, "welcome_bonus already taken"};
        if (!_design.welcomeBonusOffered()) return {"use", 0, 0, "welcome_bonus not owned"};
        // Set on the working copy at once, so a second record in the same batch already finds the
        // bonus taken.
        player.welcomeBonusTaken = true;
        outcome.itemsChanged = true;
        return {"use", _design.welcomeBonusCoins(), 0, item};
    }
    return {"use", 0, 0, "unknown item " + item};
}

// The level is taken from the experience as earlier records of the batch left it, so an item may
// be collected in the batch that unlocks its location. The mark is what makes an item pay once.
ProgressBookkeeper::Entry ProgressBookkeeper::collectItem(Books::Player& player, const nlohmann::json& value) {
    const std::string id = value.value("item", "");
    const auto item = _design.collectionItem(id);
    const std::string key = "item:" + id;
    if (!item || item->locationLevel > _design.levelFor(player.xp).level || _books.taken(player.id, key)) {
        return {"collect_item", 0, 0, id + " refused"};
    }
    _books.markTaken(player.id, key);
    // Any class other than "xp" is paid out as coins.
    if (item->award.classId == "xp") return {"collect_item", 0, item->award.value, id};
    return {"collect_item", item->award.value, 0, id};
}

// Replies with the time left whether or not it pays. With the bonus due at 60,000 ms, a claim at
// 59,001 is paid; one at 59,000 is not and is told 1 second.
ProgressBookkeeper::Entry ProgressBookkeeper::collectCoinsBonus(Books::Player& player, Outcome& outcome) {
    const std::int64_t now = _clock.epochMs();
    std::int64_t paid = 0;
    // The game counts the seconds it was told down in whole seconds cut toward zero, so it finds the bonus ready up
    // to a second before it is due: a claim within that last second is on time.
    if (now + MS_PER_SECOND > player.nextCoinsBonusMs) {
        paid = _design.coinsBonusCoins();
        // Counted from the claim and not from the old due time, so waiting through several
        // intervals earns one payment.
        player.nextCoinsBonusMs = now + _design.coinsBonusIntervalMs();
    }
    // Rounded up, as at login, so that the next claim is never made before it is due.
    outcome.coinsBonusReply = {
        {"time_left", (std::max<std::int64_t>(0, player.nextCoinsBonusMs - now) + MS_PER_SECOND - 1) / MS_PER_SECOND},
        {"items", nlohmann::json::array({{{"classId", "coins"}, {"value", _design.coinsBonusCoins()}}})}};
    return {"collect_coins_bonus", paid, 0, paid != 0 ? "paid" : "not due"};
}

ProgressBookkeeper::Entry ProgressBookkeeper::collectVideoBonus(Books::Player& player, const nlohmann::json& value) {
    const nlohmann::json transaction = value.value("transaction_id", nlohmann::json());
    const nlohmann::json offer = value.value("benefits_id", nlohmann::json());
    // The types are settled here because get_ref below throws on a value that is not a text.
    if (!transaction.is_string() || transaction.get_ref<const std::string&>().empty() || !offer.is_string()) {
        return {"collect_video_bonus", 0, 0, "refused: no transaction or offer"};
    }
    const std::string& id = transaction.get_ref<const std::string&>();
    const std::string& offerId = offer.get_ref<const std::string&>();
    // Offers are numbered by interval: the current one, or the one that ended while the video played.
    const std::int64_t slot = _clock.epochMs() / _design.videoIntervalMs();
    // With an interval of 600,000 ms and a clock at 6,100,000, the slot is 10: offers "10" and "9"
    // are open, "8" and "11" are not.
    if (offerId != std::to_string(slot) && offerId != std::to_string(slot - 1)) {
        return {"collect_video_bonus", 0, 0, "refused: offer " + offerId + " is not open"};
    }
    // Two marks guard the payment: the transaction's stops one viewing from being paid twice, the
    // offer's stops a second transaction from claiming the same offer.
    const std::string transactionKey = "video-transaction:" + id;
    if (_books.taken(player.id, transactionKey)) return {"collect_video_bonus", 0, 0, id + " already paid"};
    if (_books.taken(player.id, Benefits::takenKey(offerId))) {
        return {"collect_video_bonus", 0, 0, "refused: offer " + offerId + " already rewarded"};
    }
    // Marked after all the checks, so a refused record uses up neither the transaction nor the
    // offer.
    _books.markTaken(player.id, transactionKey);
    _books.markTaken(player.id, Benefits::takenKey(offerId));
    // The server pays its own amount, whatever the record says the offer promised.
    return {"collect_video_bonus", _design.videoBonusCoins(), 0, id};
}

// The price is worked out here from the design and the earlier purchases; the one told by the game
// is compared for the log and never charged.
ProgressBookkeeper::Entry ProgressBookkeeper::buy(Books::Player& player, const nlohmann::json& value,
                                                  const nlohmann::json& record, const Outcome& outcome) {
    const std::string productId =
        value.value("productId", nlohmann::json()).is_string() ? value["productId"].get<std::string>() : "";
    const std::string store = value.value("store_id", nlohmann::json()).is_string() ? value["store_id"].get<std::string>() : "";
    const auto product = _design.product(store, productId);
    // Only what is priced in the wallet's coins is bought with a record; the rest goes through billing.
    if (!product || product->currency != "coins")
        return {"buy", 0, 0, "refused: " + store + "/" + productId + " is not sold for coins"};

    // The price escalates within a match as the in-match store shows it: raised by the location's booster, then
    // multiplied by the product's own factor after each purchase.
    const nlohmann::json match = record.value("matchID", nlohmann::json());
    // The closing colon keeps product "a" from counting the purchases of "ab". Records without a
    // text as match id share one count under an empty match.
    const std::string bought = "buy:" + (match.is_string() ? match.get<std::string>() : std::string()) + ":" + productId + ":";
    const auto earlier = static_cast<double>(_books.takenUnder(player.id, bought).size());
    // A price of 100 with a booster of 1.5 and a factor of 2 asks 150, then 300, then 600.
    const double price = product->price * _design.coinsMultiplier(locationOf(record)) * std::pow(product->multiplier, earlier);
    // The fraction is dropped, so a price of 150.75 takes 150 coins.
    const auto charge = static_cast<std::int64_t>(price);
    const nlohmann::json told = value.value("price", nlohmann::json());
    if (!told.is_number() || std::abs(told.get<double>() - price) > PRICE_TOLERANCE) {
        EngineLog::warn(LOG_SOURCE, "a buy of {} told the price {}, the store asks {}", productId, told.dump(), price);
    }
    // Compared with the running wallet of the batch, not with the stored one. A refusal leaves no
    // mark, so it does not raise the next price.
    if (charge > outcome.coins) return {"buy", 0, 0, "refused: " + productId + " costs more than the wallet holds"};
    // The number at the end keeps the marks distinct: after ":0" and ":1" the next purchase counts
    // two earlier ones.
    _books.markTaken(player.id, bought + std::to_string(static_cast<std::int64_t>(earlier)));
    return {"buy", -charge, 0, productId};
}

ProgressBookkeeper::Entry ProgressBookkeeper::rate(Books::Player& player, const nlohmann::json& value) {
    const nlohmann::json stars = value.value("rate", nlohmann::json());
    if (!stars.is_number_integer() || stars.get<std::int64_t>() < 1 || stars.get<std::int64_t>() > MAX_RATING) {
        return {"rate_us", 0, 0, "closed without a rating"};
    }
    if (player.rated) return {"rate_us", 0, 0, "already rated"};
    // Reached only with a valid rating. The prize is the same for one star as for five.
    player.rated = true;
    return {"rate_us", _design.ratePrize(), 0, "prize"};
}

// Pays nothing: the awards shown here were booked by addLevelAwards(), which walks the same
// levels. A change to one loop's range must be made in the other, or the game shows awards that
// differ from those paid.
void ProgressBookkeeper::announce(std::int64_t player, int levelBefore, const Books::Player& after, bool xpChanged,
                                  bool walletChanged, bool itemsChanged) {
    const int levelAfter = _design.levelFor(after.xp).level;
    bool asksForRating = false;
    for (int level = levelBefore + 1; level <= levelAfter; ++level) {
        asksForRating = asksForRating || _design.asksForRatingAt(level);
        const GameDesign::Level* reached = _design.level(level);
        nlohmann::json award = nlohmann::json::array();
        if (reached != nullptr && reached->awardCoins > 0) award.push_back({{"cid", "coins"}, {"v", reached->awardCoins}});
        for (const int opened : _design.locationsOpeningAt(level)) award.push_back({{"cid", "location"}, {"v", opened}});
        // The game takes the new fees and prizes from these records and shows the lobby's upgrades from them.
        _events.push(player,
                     {{"t", "upd_lvl"},
                      {"d", {{"v", level}, {"award", award}, {"updated_locations", _design.locationsUpgradedAt(level)}}}});
    }
    // Carries the new total, not the gain.
    if (xpChanged) _events.push(player, {{"t", "upd_xp"}, {"d", {{"v", after.xp}}}});
    if (walletChanged) _events.push(player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
    if (itemsChanged) _events.push(player, {{"t", "upd_ui"}, {"d", nlohmann::json::object()}});
    // Queued last, so that the game has shown the level-ups before it may ask; one permit waits at a time.
    if (asksForRating && !after.rated) _events.replace(player, {{"t", "rate_us"}, {"d", nlohmann::json::object()}});
}

}  // namespace rez::devserver
