/*
 * Loads a folder of JSON files into one design and answers questions about it. `load` reads the
 * files, takes typed values out of some of them, keeps others as JSON and then checks their shape;
 * a failure throws, so no half-filled design is returned. The look-ups scan the loaded lists in
 * file order. Locations are stored with their upgrades, and the fee and prize for a player's level
 * are worked out on each request.
 */
#include "devserver/GameDesign.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "devserver/AssetHost.hpp"

namespace rez::devserver {

namespace {

// The design files give their spans in seconds, while the fields filled from them hold
// milliseconds.
constexpr std::int64_t MS_PER_SECOND = 1000;
/// The design's own key of a location: how its entrance fee and prize rise with the player's level.
constexpr const char* UPGRADES = "upgrades";
/// The feature that leads new players through the tutorial games.
constexpr const char* TUTORIAL_FEATURE = "tutorial";

nlohmann::json readFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error("cannot read the game design file " + file.string());
    // Parsing without exceptions gives a discarded value on bad syntax, so the error can name the
    // file.
    nlohmann::json value = nlohmann::json::parse(stream, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error("the game design file " + file.string() + " is not JSON");
    return value;
}

/// Throws unless each listed member of an offer has the one type that the game reads it with.
void checkOffer(const nlohmann::json& offer, const char* name, std::initializer_list<const char*> texts,
                std::initializer_list<const char*> flags, std::initializer_list<const char*> numbers) {
    // `fits` is worked out by the caller, where `contains` comes first because `[]` on a const
    // object requires the key to exist.
    const auto require = [&](const char* key, bool fits) {
        if (!fits)
            throw std::runtime_error(fmt::format("benefits.json: \"{}\" of \"{}\" is missing or of the wrong type", key, name));
    };
    for (const char* key : texts) require(key, offer.contains(key) && offer[key].is_string());
    for (const char* key : flags) require(key, offer.contains(key) && offer[key].is_boolean());
    for (const char* key : numbers) require(key, offer.contains(key) && offer[key].is_number_integer());
}

/// Throws unless a location's upgrades, when it has any, come one level after another above its opening level, each
/// with a whole entrance fee and prize.
void checkUpgrades(const nlohmann::json& location) {
    if (!location.is_object() || !location.contains(UPGRADES)) return;
    // `dump` writes out a value of any type, so the message can name the location even when its
    // name is not a text. Without a name the id is used, and without an id the text reads null.
    const std::string name = location.contains("name") ? location["name"].dump() : location.value("id", nlohmann::json()).dump();
    const auto fail = [&](const char* problem) {
        throw std::runtime_error(fmt::format("locations.json: the upgrades of {} {}", name, problem));
    };
    const nlohmann::json& upgrades = location[UPGRADES];
    // `servedAt` writes the fee and prize into "attributes", so a location with upgrades has to
    // have that object.
    if (!upgrades.is_array() || !location.contains("attributes") || !location["attributes"].is_object())
        fail("must be a list, on a location with attributes");
    // The type is tested before the value is read. Zero passes, so an upgrade may make the
    // entrance free.
    const auto whole = [](const nlohmann::json& step, const char* key) {
        return step.contains(key) && step[key].is_number_integer() && step[key].get<std::int64_t>() >= 0;
    };
    // A missing level counts as 1. The const reference keeps the temporary returned by `value`
    // alive until the end of the function.
    const nlohmann::json& opening = location.value("level", nlohmann::json(1));
    int previous = opening.is_number_integer() ? opening.get<int>() : 1;
    for (const auto& step : upgrades) {
        if (!step.is_object() || !whole(step, "level") || !whole(step, "entrance_fee") || !whole(step, "prize"))
            fail("need a whole \"level\", \"entrance_fee\" and \"prize\" each");
        const int level = step["level"].get<int>();
        // The levels have to rise strictly, because `servedAt` stops at the first upgrade above
        // the player. For a location that opens at level 3, upgrades at 5 and 8 pass; a first
        // upgrade at 3, or two at 5, fail.
        if (level <= previous) fail("must each come at a higher level than the last, and after the location opens");
        previous = level;
    }
}

/// A location as a player of `level` is served it: its fee and prize from the last upgrade reached, if any.
nlohmann::json servedAt(const nlohmann::json& location, int level) {
    // Works on a copy, so the design keeps its upgrades for players of other levels. The list
    // itself is removed from what is served.
    nlohmann::json served = location;
    if (!served.is_object() || !served.contains(UPGRADES)) return served;
    served.erase(UPGRADES);
    for (const auto& step : location[UPGRADES]) {
        // Each upgrade reached overwrites the one before it. With a fee of 200 from level 5 and
        // 400 from level 8, a player of level 4 keeps the location's own fee, level 6 pays 200 and
        // level 8 pays 400.
        if (step["level"].get<int>() > level) break;
        served["attributes"]["entrance_fee"] = step["entrance_fee"];
        served["attributes"]["prize"] = step["prize"];
    }
    return served;
}

/// The friends who play and the messages they have left: names, pictures the host serves, and senders that exist.
void checkFriends(const nlohmann::json& friends) {
    const auto fail = [](const std::string& what) { throw std::runtime_error("friends.json: " + what); };
    // A missing key yields null, which then fails the type test, so absent and wrongly typed
    // members are refused alike.
    if (!friends.is_object() || !friends.value("friends", nlohmann::json()).is_array() ||
        !friends.value("inbox", nlohmann::json()).is_array() ||
        !friends.value("gift_coins", nlohmann::json()).is_number_integer())
        fail("needs the lists \"friends\" and \"inbox\" and the whole number \"gift_coins\"");
    const std::size_t count = friends["friends"].size();
    for (const auto& entry : friends["friends"]) {
        if (!entry.value("social_id", nlohmann::json()).is_string() || !entry.value("name", nlohmann::json()).is_string() ||
            !AssetHost::isFileName(entry.value("picture", "")))
            fail("each friend needs a \"social_id\", a \"name\" and the plain file name of a \"picture\"");
    }
    for (const auto& message : friends["inbox"]) {
        const nlohmann::json from = message.value("from", nlohmann::json());
        // The unsigned test rules out negative and fractional numbers before the conversion to an
        // index. With 3 friends, 0 to 2 are valid senders.
        if (!from.is_number_unsigned() || from.get<std::size_t>() >= count ||
            !message.value("type", nlohmann::json()).is_string() || !message.value("title", nlohmann::json()).is_string() ||
            !message.value("coins", nlohmann::json()).is_number_integer())
            fail("each message needs a friend's index \"from\", a \"type\", a \"title\" and \"coins\"");
    }
}

}  // namespace

GameDesign GameDesign::load(const std::filesystem::path& folder) {
    GameDesign design;
    design._features = readFile(folder / "features.json");
    design._gameActions = readFile(folder / "game_actions.json");
    design._locations = readFile(folder / "locations.json");
    const nlohmann::json economy = readFile(folder / "economy.json");
    design._itemClasses = readFile(folder / "item_classes.json");
    design._stores = readFile(folder / "stores.json");
    const nlohmann::json images = readFile(folder / "image_assets.json");
    const nlohmann::json benefits = readFile(folder / "benefits.json");
    const nlohmann::json tips = readFile(folder / "loading_tips.json");
    const nlohmann::json pool = readFile(folder / "spread_pool.json");
    design._socialFriends = readFile(folder / "friends.json");
    // Each group of reads has its own handler, so that a missing key or a wrong type is reported
    // with the file it came from. The std::runtime_error thrown for a bad bot is not a library
    // exception and passes through unchanged.
    try {
        design._sessionLifetimeMs = economy.at("session_lifetime_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._startingCoins = economy.at("starting_coins").get<std::int64_t>();
        design._coinsBonusIntervalMs = economy.at("coins_bonus").at("interval_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._coinsBonusCoins = economy.at("coins_bonus").at("coins").get<std::int64_t>();
        design._dailyBonusCoins = economy.at("daily_bonus").at("coins").get<std::int64_t>();
        design._socialLoginBonusCoins = economy.at("social_login_bonus").at("coins").get<std::int64_t>();
        design._videoBonusCoins = economy.at("video_bonus").at("coins").get<std::int64_t>();
        design._videoIntervalMs = economy.at("video_bonus").at("interval_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._ratingLevels = economy.at("rate_us").at("ask_at_levels").get<std::vector<int>>();
        const nlohmann::json& matching = economy.at("matching");
        design._matching.botAfterMs = matching.at("bot_after_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._matching.partnerWaitMs = matching.at("partner_wait_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._matching.resumeMs = matching.at("resume_seconds").get<std::int64_t>() * MS_PER_SECOND;
        design._matching.hostId = matching.at("game_server_host_id").get<int>();
        design._matching.zone = matching.at("zone").get<std::string>();
        for (const auto& bot : matching.at("bots")) {
            GameDesign::Bot entry{bot.at("name").get<std::string>(), bot.at("picture").get<std::string>()};
            if (entry.name.empty() || !AssetHost::isFileName(entry.picture))
                throw std::runtime_error("a bot needs a name and the plain file name of its picture");
            design._matching.bots.push_back(std::move(entry));
        }
        for (const auto& entry : economy.at("levels")) {
            // Kept in file order. `levelFor` takes the first level whose upper end lies above the
            // player's points, so the list has to rise.
            design._levels.push_back({entry.at("level").get<int>(), entry.at("xp_from").get<std::int64_t>(),
                                      entry.at("xp_to").get<std::int64_t>(), entry.at("award").at("coins").get<std::int64_t>()});
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("economy.json: ") + error.what());
    }
    try {
        // Only file names: the server hosts the pictures itself and names them by its own address.
        const auto pictureName = [](const nlohmann::json& value) {
            const std::string name = value.get<std::string>();
            if (!AssetHost::isFileName(name))
                throw std::runtime_error("image_assets.json: \"" + name + "\" is no plain file name");
            return name;
        };
        design._defaultAvatar = pictureName(images.at("default_avatar"));
        for (const auto& [id, name] : images.at("image_assets").items()) design._imageAssets[id] = pictureName(name);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("image_assets.json: ") + error.what());
    }
    // These two files share a handler, which is why its message names both.
    try {
        design._socialLoginBenefits = benefits.at("social_login");
        design._videoAdsBenefits = benefits.at("video_ads");
        design._loadingTips = tips.at("tips");
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("benefits.json or loading_tips.json: ") + error.what());
    }
    try {
        // Only the ids are kept from the pool; the rest of each recipe is dropped when this
        // function returns.
        for (const auto& recipe : pool) design._spreadPool.push_back(recipe.at("id").get<std::string>());
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("spread_pool.json: ") + error.what());
    }
    if (design._spreadPool.empty()) throw std::runtime_error("spread_pool.json lists no spread");
    if (design._matching.bots.empty()) throw std::runtime_error("economy.json: matching names no bot");
    // `levelFor` falls back on the last level, which needs at least one to exist.
    if (design._levels.empty()) throw std::runtime_error("economy.json lists no levels");
    if (design._videoIntervalMs <= 0) throw std::runtime_error("economy.json: the video interval must be positive");
    // Tested before `checkOffer`, whose messages are about single members and would mislead if the
    // whole offer had the wrong type.
    if (!design._socialLoginBenefits.is_object() || !design._videoAdsBenefits.is_object())
        throw std::runtime_error("the benefits must each be a JSON object");
    checkOffer(design._socialLoginBenefits, "social_login", {"filter", "popup_title", "popup_content", "button_text"}, {},
               {"show_popup_after"});
    checkOffer(design._videoAdsBenefits, "video_ads", {"popup_title", "popup_content", "button_text", "image"}, {"enabled"}, {});
    if (!design._loadingTips.is_array() || !std::all_of(design._loadingTips.begin(), design._loadingTips.end(),
                                                        [](const nlohmann::json& tip) { return tip.is_string(); }))
        throw std::runtime_error("loading_tips.json: \"tips\" must be a list of texts");
    // The loops below and the look-ups walk these as lists of entries. Iterating a JSON object
    // would visit its member values instead, so another shape is refused here.
    if (!design._features.is_array() || !design._gameActions.is_array() || !design._locations.is_array() ||
        !design._itemClasses.is_array() || !design._stores.is_array()) {
        throw std::runtime_error("features, game actions, locations, item classes and stores must each be a JSON list");
    }
    // `servedAt` reads the upgrades without testing them again, so this check has to pass before a
    // location is served.
    for (const auto& location : design._locations) checkUpgrades(location);
    checkFriends(design._socialFriends);
    // Taken from the store list and not from economy.json, so changing the offer's coins changes
    // the bonus too. It needs the list check above to have passed.
    design._welcomeBonusCoins = doubledWelcomeBonus(design._stores);
    return design;
}

// Walks the special offers and returns the value of the first item of the first matching product,
// as it stands: an item value of 5000 gives 5000, with no doubling here. A product without a whole
// number there is passed over, and finding none stops the load.
std::int64_t GameDesign::doubledWelcomeBonus(const nlohmann::json& stores) {
    // The welcome popup shows the doubling offer's coins as the bonus itself, so the bonus pays what it shows.
    for (const auto& store : stores) {
        if (!store.is_object() || store.value("attributes", nlohmann::json::object()).value("type", "") != "special_offers_store")
            continue;
        for (const auto& product : store.value("products", nlohmann::json::array())) {
            const nlohmann::json attributes = product.value("attributes", nlohmann::json::object());
            const nlohmann::json items = product.value("items", nlohmann::json::array());
            // The order matters: `front` may only be called once the items are known to be a list
            // that is not empty.
            if (attributes.value("type", "") == "double_welcome_bonus" && items.is_array() && !items.empty() &&
                items.front().value("value", nlohmann::json()).is_number_integer())
                return items.front().at("value").get<std::int64_t>();
        }
    }
    throw std::runtime_error("stores.json: the special offers need a \"double_welcome_bonus\" product with its coins");
}

// Changes the loaded copy, not the file, so a fresh `load` brings back the file's setting. Without
// a tutorial feature nothing happens.
void GameDesign::setTutorialEnabled(bool enabled) {
    for (auto& feature : _features) {
        if (feature.value("id", "") == TUTORIAL_FEATURE) feature["enabled"] = enabled;
    }
}

std::vector<std::string> GameDesign::tutorialSteps() const {
    std::vector<std::string> keys;
    for (const auto& feature : _features) {
        if (feature.value("id", "") != TUTORIAL_FEATURE || !feature.contains("settings")) continue;
        // The named reference keeps the returned object alive during the loop. A JSON object of
        // this library iterates in sorted key order, not in file order: "step10" would come before
        // "step2".
        const nlohmann::json& steps = feature["settings"].value("steps", nlohmann::json::object());
        for (const auto& [key, step] : steps.items()) keys.push_back(key);
    }
    return keys;
}

// An interval that cannot be used does not end the search; the loop goes on, and the default is
// returned when no feature offers a positive whole number.
int GameDesign::requestIntervalMinutes() const {
    for (const auto& feature : _features) {
        if (feature.value("id", "") != "messaging" || !feature.contains("settings")) continue;
        const nlohmann::json interval = feature["settings"].value("sendInterval", nlohmann::json());
        // The game reads a missing or zero interval as its default, and so does the server.
        if (interval.is_number_integer() && interval.get<int>() > 0) return interval.get<int>();
    }
    return DEFAULT_REQUEST_INTERVAL_MINUTES;
}

std::int64_t GameDesign::ratePrize() const {
    // A design without the rating feature pays 0, and so does a prize record without "value". A
    // rating feature that lacks "settings" or "prize" throws, since those are read with `at`.
    for (const auto& feature : _features) {
        // The rating popup reads the prize as a record, {"value": coins}.
        if (feature.value("id", "") == "rate_us") return feature.at("settings").at("prize").value("value", std::int64_t{0});
    }
    return 0;
}

bool GameDesign::asksForRatingAt(int level) const {
    return std::find(_ratingLevels.begin(), _ratingLevels.end(), level) != _ratingLevels.end();
}

// The upper end is exclusive and the lower end is not consulted. With levels 0 to 100 and 100 to
// 250, 99 points give the first level, 100 the second, and 250 or more stay on the last. The
// reference points into the design, which has to outlive it.
const GameDesign::Level& GameDesign::levelFor(std::int64_t xp) const {
    for (const Level& level : _levels) {
        if (xp < level.xpTo) return level;
    }
    return _levels.back();
}

// Looks up by the level's own number, not by its place in the list. Null for a number that is not
// listed, so test the result before use.
const GameDesign::Level* GameDesign::level(int number) const {
    for (const Level& level : _levels) {
        if (level.level == number) return &level;
    }
    return nullptr;
}

// No value means an unknown action. A known action that leaves out "xp" or "coins" comes back with
// 0 for it, so the two cases stay distinct.
std::optional<GameDesign::Action> GameDesign::action(const std::string& name) const {
    for (const auto& entry : _gameActions) {
        if (entry.value("name", "") == name)
            return Action{entry.value("xp", std::int64_t{0}), entry.value("coins", std::int64_t{0})};
    }
    return std::nullopt;
}

// Searches the collections of all locations and returns the item together with the id and opening
// level of the location that holds it. Only the first entry of the award is used; an item without
// one throws.
std::optional<GameDesign::CollectionItem> GameDesign::collectionItem(const std::string& id) const {
    for (const auto& location : _locations) {
        for (const auto& item : location.value("collection", nlohmann::json::array())) {
            if (item.value("id", "") != id) continue;
            const auto& award = item.at("award").at("items").at(0);
            return CollectionItem{location.at("id").get<int>(),
                                  location.value("level", 1),
                                  {award.at("classId").get<std::string>(), award.at("value").get<std::int64_t>()}};
        }
    }
    return std::nullopt;
}

// Answers only for locations of type "tournament", as `stake` does for "multi", so an id of the
// wrong kind gives no value and not a stake of zeros. Amounts missing from the attributes read as
// 0.
std::optional<GameDesign::Stake> GameDesign::tournamentStake(int locationId, int level) const {
    const nlohmann::json* found = location(locationId);
    if (found == nullptr || found->value("type", "") != "tournament") return std::nullopt;
    const nlohmann::json served = servedAt(*found, level);
    const nlohmann::json attributes = served.value("attributes", nlohmann::json::object());
    return Stake{attributes.value("entrance_fee", std::int64_t{0}), attributes.value("prize", std::int64_t{0}),
                 attributes.value("tip", std::int64_t{0})};
}

// Keeps an unknown location (no value) apart from one that states no level (1).
std::optional<int> GameDesign::openingLevel(int locationId) const {
    const nlohmann::json* found = location(locationId);
    if (found == nullptr) return std::nullopt;
    return found->value("level", 1);
}

// The shared look-up by id. The pointer leads into the stored list and stays valid only as long as
// that list does; null means unknown, which each caller tests before reading.
const nlohmann::json* GameDesign::location(int id) const {
    for (const auto& location : _locations) {
        if (location.value("id", 0) == id) return &location;
    }
    return nullptr;
}

// The fee and prize depend on `level`, so the same level has to be passed when a fee is taken and
// when its prize is worked out, or the two may come from different upgrades.
std::optional<GameDesign::Stake> GameDesign::stake(int locationId, int level) const {
    const nlohmann::json* found = location(locationId);
    if (found == nullptr || found->value("type", "") != "multi") return std::nullopt;
    const nlohmann::json served = servedAt(*found, level);
    const nlohmann::json attributes = served.value("attributes", nlohmann::json::object());
    return Stake{attributes.value("entrance_fee", std::int64_t{0}), attributes.value("prize", std::int64_t{0}),
                 attributes.value("tip", std::int64_t{0})};
}

double GameDesign::xpMultiplier(int locationId) const {
    const nlohmann::json* found = location(locationId);
    // An unknown location or an absent key gives the neutral factor 1.0. The key has to match the
    // design file letter for letter, since a misspelt one would silently count as absent.
    return found != nullptr ? found->at("attributes").value("xp_multiplayer", 1.0) : 1.0;
}

double GameDesign::coinsMultiplier(int locationId) const {
    const nlohmann::json* found = location(locationId);
    return found != nullptr ? found->at("attributes").value("coins_booster_multiplayer", 1.0) : 1.0;
}

std::optional<GameDesign::Product> GameDesign::product(const std::string& store, const std::string& productId) const {
    for (const auto& entry : _stores) {
        const nlohmann::json attributes = entry.value("attributes", nlohmann::json::object());
        const bool named = attributes.is_object() && attributes.value("type", "") == store;
        // A store can be named by its type or by its id. `dump` turns a numeric id 7 into 7, which
        // matches the text "7"; a text id would keep its quotation marks and not match the bare
        // text.
        if (!named && !(entry.contains("id") && entry["id"].dump() == store)) continue;
        for (const auto& product : entry.value("products", nlohmann::json::array())) {
            // When this store lacks the product, the search goes on to the next store that
            // matches.
            if (!product.is_object() || product.value("id", "") != productId) continue;
            const nlohmann::json price = product.value("price", nlohmann::json::object());
            // The first product with this id decides. Without a numeric price the answer is no
            // value, even if a later store lists the id with one.
            if (!price.is_object() || !price.contains("value") || !price["value"].is_number()) return std::nullopt;
            const nlohmann::json currency = price.value("currency", nlohmann::json::object());
            const nlohmann::json extra = product.value("attributes", nlohmann::json::object());
            // A multiplier that is absent or not a number becomes 1.0, so a faulty extra does not
            // make the product unavailable.
            const nlohmann::json multiplier =
                extra.is_object() ? extra.value("multiplier", nlohmann::json(1.0)) : nlohmann::json(1.0);
            return Product{price["value"].get<double>(), currency.is_object() ? currency.value("code", "") : std::string(),
                           multiplier.is_number() ? multiplier.get<double>() : 1.0};
        }
    }
    return std::nullopt;
}

nlohmann::json GameDesign::locationsAt(int level) const {
    nlohmann::json served = nlohmann::json::array();
    for (const auto& location : _locations) served.push_back(servedAt(location, level));
    return served;
}

// Compares only with the level directly below, so a player who gains several levels at once needs
// one call for each. With upgrades at 5 and 8, a location is listed at 5 and 8 but not at 6.
nlohmann::json GameDesign::locationsUpgradedAt(int level) const {
    nlohmann::json upgraded = nlohmann::json::array();
    for (const auto& location : _locations) {
        // Only the fee and the prize differ from one level to the next.
        nlohmann::json now = servedAt(location, level);
        // The comparison is of the served forms, so an upgrade that repeats the previous fee and
        // prize is not reported.
        if (now != servedAt(location, level - 1)) upgraded.push_back(std::move(now));
    }
    return upgraded;
}

std::vector<int> GameDesign::locationsOpeningAt(int level) const {
    std::vector<int> ids;
    for (const auto& location : _locations) {
        // An exact match: it lists what opens at this very level, not what is already open. A
        // location without a level counts as opening at 1.
        if (location.value("level", 1) == level) ids.push_back(location.at("id").get<int>());
    }
    return ids;
}

}  // namespace rez::devserver
