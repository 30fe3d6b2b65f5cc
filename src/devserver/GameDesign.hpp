#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rez::devserver {

/// The game's design as the data files describe it: features, game actions, locations and the economy's numbers.
class GameDesign {
public:
    struct Level {
        int level = 1;
        std::int64_t xpFrom = 0;
        std::int64_t xpTo = 0;
        std::int64_t awardCoins = 0;
    };
    struct Action {
        std::int64_t xp = 0;
        std::int64_t coins = 0;
    };
    struct Award {
        std::string classId;
        std::int64_t value = 0;
    };
    /// A product as its store prices it.
    struct Product {
        double price = 0;
        std::string currency;
        /// What each purchase within a match multiplies the next price by; 1 when the product names none.
        double multiplier = 1;
    };
    /// What a one-against-one location asks and pays: the fee from each player, the prize to the winner less
    /// `tipPercent` of it.
    struct Stake {
        std::int64_t fee = 0;
        std::int64_t prize = 0;
        std::int64_t tipPercent = 0;
        /// The prize less the tip, as the winner is paid.
        std::int64_t payout() const { return prize - prize * tipPercent / 100; }
    };
    /// A player of the server's own, who sits in for an opponent that cannot be found.
    struct Bot {
        std::string name;
        /// The file name of its face among the hosted pictures.
        std::string picture;
    };
    /// How matching pairs players and where it sends them.
    struct Matching {
        std::int64_t botAfterMs = 0;
        /// How long a seated player waits for the partner before the pairing is given up.
        std::int64_t partnerWaitMs = 0;
        /// How long the game server keeps the seat of a player whose connection ended without a word; 0: not at all.
        std::int64_t resumeMs = 0;
        int hostId = 1;
        std::string zone;
        std::vector<Bot> bots;
    };
    struct CollectionItem {
        int locationId = 0;
        int locationLevel = 1;
        Award award;
    };

    /// Reads features.json, game_actions.json, locations.json, economy.json, item_classes.json, stores.json,
    /// image_assets.json, benefits.json, loading_tips.json, spread_pool.json and friends.json; throws on a missing or malformed
    /// file.
    static GameDesign load(const std::filesystem::path& folder);

    const nlohmann::json& features() const { return _features; }
    /// Turns the "tutorial" feature on or off for every login from now on; the data files turn it on, so that new
    /// players are led through the tutorial games. Runs that play their own way from the first start turn it off.
    void setTutorialEnabled(bool enabled);
    /// The step keys that the "tutorial" feature lists.
    std::vector<std::string> tutorialSteps() const;
    const nlohmann::json& gameActions() const { return _gameActions; }
    /// The locations as the design files hold them, their upgrades included.
    const nlohmann::json& locations() const { return _locations; }
    /// The location records that a player of `level` is served: each location's entrance fee and prize as its
    /// upgrades stand at that level, and nothing of the upgrades themselves.
    nlohmann::json locationsAt(int level) const;
    /// The records, as a player of `level` is served them, of the locations whose entrance fee or prize changes on
    /// reaching `level`.
    nlohmann::json locationsUpgradedAt(int level) const;
    /// Item classes as "gic" sends them, the stores as "gust" sends them.
    const nlohmann::json& itemClasses() const { return _itemClasses; }
    const nlohmann::json& stores() const { return _stores; }
    /// Picture id to the file name of the picture, which the server hosts.
    const nlohmann::json& imageAssets() const { return _imageAssets; }
    /// The file name of the picture every player shows until one of its own is known.
    const std::string& defaultAvatar() const { return _defaultAvatar; }
    /// The texts of the social-login offer and of the video offer, as their replies carry them.
    const nlohmann::json& socialLoginBenefits() const { return _socialLoginBenefits; }
    const nlohmann::json& videoAdsBenefits() const { return _videoAdsBenefits; }
    /// The friends who play, {social_id, name, picture}, the messages they have left each new social player,
    /// {from: a friend's index, type, title, coins}, and the coins of a gift sent in answer to a request.
    const nlohmann::json& socialFriends() const { return _socialFriends; }
    /// The minutes after which a friend may be asked for coins again, as the "messaging" feature tells the game.
    int requestIntervalMinutes() const;
    static constexpr int DEFAULT_REQUEST_INTERVAL_MINUTES = 360;
    /// The list of loading tips, texts.
    const nlohmann::json& loadingTips() const { return _loadingTips; }

    std::int64_t sessionLifetimeMs() const { return _sessionLifetimeMs; }
    std::int64_t startingCoins() const { return _startingCoins; }
    std::int64_t coinsBonusIntervalMs() const { return _coinsBonusIntervalMs; }
    std::int64_t coinsBonusCoins() const { return _coinsBonusCoins; }
    std::int64_t dailyBonusCoins() const { return _dailyBonusCoins; }
    /// The welcome bonus: the coins of the special offer that doubles it.
    std::int64_t welcomeBonusCoins() const { return _welcomeBonusCoins; }
    /// Whether new players own a welcome bonus; the data files say they do. Runs that must not meet its popup turn
    /// it off.
    bool welcomeBonusOffered() const { return _welcomeBonusOffered; }
    void setWelcomeBonusOffered(bool offered) { _welcomeBonusOffered = offered; }
    std::int64_t socialLoginBonusCoins() const { return _socialLoginBonusCoins; }
    std::int64_t videoBonusCoins() const { return _videoBonusCoins; }
    /// One video reward may be taken in each interval of this length.
    std::int64_t videoIntervalMs() const { return _videoIntervalMs; }
    /// Whether reaching `level` asks a player who has not rated the game to rate it.
    bool asksForRatingAt(int level) const;
    /// The prize for rating the game, from the "rate_us" feature.
    std::int64_t ratePrize() const;

    const Matching& matching() const { return _matching; }
    /// The ids of the spreads that live matches are dealt from.
    const std::vector<std::string>& spreadPool() const { return _spreadPool; }
    /// The stake of a one-against-one location as a player of `level` is served it, its upgrades up to that level
    /// applied, as the game shows it; none for any other location.
    std::optional<Stake> stake(int locationId, int level = 1) const;
    /// The stake of a tournament location as a player of `level` is served it: the fee for the whole tournament
    /// and the prize of its final; none for any other location.
    std::optional<Stake> tournamentStake(int locationId, int level) const;
    /// The level at which a location opens; none for an unknown location.
    std::optional<int> openingLevel(int locationId) const;

    /// The level that cumulative `xp` reaches; past the last listed level, the last one.
    const Level& levelFor(std::int64_t xp) const;
    const Level* level(int number) const;
    std::optional<Action> action(const std::string& name) const;
    std::optional<CollectionItem> collectionItem(const std::string& id) const;
    /// The multipliers of a location, 1 for an unknown one.
    double xpMultiplier(int locationId) const;
    double coinsMultiplier(int locationId) const;
    /// The product `productId` of the store whose type (or id) is `store`.
    std::optional<Product> product(const std::string& store, const std::string& productId) const;
    /// Ids of the locations whose level is `level`.
    std::vector<int> locationsOpeningAt(int level) const;

private:
    static std::int64_t doubledWelcomeBonus(const nlohmann::json& stores);
    const nlohmann::json* location(int id) const;

    nlohmann::json _features;
    nlohmann::json _gameActions;
    nlohmann::json _locations;
    nlohmann::json _itemClasses;
    nlohmann::json _stores;
    nlohmann::json _imageAssets = nlohmann::json::object();
    std::string _defaultAvatar;
    nlohmann::json _socialLoginBenefits;
    nlohmann::json _videoAdsBenefits;
    nlohmann::json _loadingTips;
    nlohmann::json _socialFriends;
    std::vector<int> _ratingLevels;
    Matching _matching;
    std::vector<std::string> _spreadPool;
    std::vector<Level> _levels;
    std::int64_t _sessionLifetimeMs = 0;
    std::int64_t _startingCoins = 0;
    std::int64_t _coinsBonusIntervalMs = 0;
    std::int64_t _coinsBonusCoins = 0;
    std::int64_t _dailyBonusCoins = 0;
    std::int64_t _welcomeBonusCoins = 0;
    bool _welcomeBonusOffered = true;
    std::int64_t _socialLoginBonusCoins = 0;
    std::int64_t _videoBonusCoins = 0;
    std::int64_t _videoIntervalMs = 0;
};

}  // namespace rez::devserver
