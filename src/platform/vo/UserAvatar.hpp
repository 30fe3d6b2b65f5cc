#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventData.hpp"

namespace rez {

class AppWallet;
class ILogger;
class Random;

/// A player's profile wherever a player is shown: name, picture address, level, match record and collected
/// items, read from one of the back end's user records.
///
/// A record that lacks parts still gives a profile that can be shown: missing parts take defaults, and a
/// record without a name gets a made-up guest name.
class UserAvatar {
public:
    UserAvatar();
    ~UserAvatar();

    /// Fills the profile from a user record; null for none.
    void init(SharedJson data, Random& random);
    /// Makes the profile a guest with a made-up name and default stats, to show until a real one is known.
    void initStandIn(Random& random);

    /// The picture address; none when the record gave none.
    const std::optional<std::string>& avatar() const { return _avatar; }
    void setAvatar(std::optional<std::string> avatar) { _avatar = std::move(avatar); }
    const std::optional<std::string>& gender() const { return _gender; }
    const std::string& name() const { return _name; }
    const std::string& uid() const { return _uid; }
    /// Null until `init`. The player model puts its live wallet into the own profile.
    const std::shared_ptr<AppWallet>& wallet() const { return _wallet; }
    void setWallet(std::shared_ptr<AppWallet> wallet) { _wallet = std::move(wallet); }
    std::int32_t level() const { return _level; }
    void setLevel(std::int32_t level) { _level = level; }
    std::int32_t rank() const { return _rank; }
    std::int32_t ties() const { return _ties; }
    void setTies(std::int32_t ties) { _ties = ties; }
    std::int32_t wins() const { return _wins; }
    void setWins(std::int32_t wins) { _wins = wins; }
    std::int32_t losses() const { return _losses; }
    void setLosses(std::int32_t losses) { _losses = losses; }
    /// Wins against the current opponent, counted on the device.
    std::int32_t matchWins() const { return _matchWins; }
    void setMatchWins(std::int32_t wins) { _matchWins = wins; }
    std::int32_t created() const { return _created; }
    /// The name was made up.
    bool isFake() const { return _isFake; }
    /// The record had no usable stats, so its picture address is its name: never an address to fetch.
    bool avatarIsName() const { return _avatarIsName; }
    const std::vector<std::string>& collectionItems() const { return _collectionItems; }
    /// The record given to `init`; an empty object before.
    const SharedJson& rawData() const { return _rawData; }

private:
    void applyDefaults();
    void makeUpName(Random& random);

    std::optional<std::string> _avatar;
    std::optional<std::string> _gender;
    std::string _name;
    std::string _uid;
    std::shared_ptr<AppWallet> _wallet;
    std::int32_t _level = 0;
    std::int32_t _rank = 0;
    std::int32_t _ties = 0;
    std::int32_t _wins = 0;
    std::int32_t _losses = 0;
    std::int32_t _matchWins = 0;
    std::int32_t _created = 0;
    bool _isFake = false;
    bool _avatarIsName = false;
    std::vector<std::string> _collectionItems;
    SharedJson _rawData;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez
