/*
 * Builds a player's profile from a user record, or a guest's when there is none. init first
 * replaces the raw record and wallet, then reads the items, name and uid, and takes the stats
 * last; makeUpName and applyDefaults fill what cannot be read. initStandIn reaches the same guest
 * state without a record. The name has to be settled before applyDefaults runs, because that
 * copies it into the avatar.
 */
#include "platform/vo/UserAvatar.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string_view>

#include "engine/core/JsonReader.hpp"
#include "engine/core/Random.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"
#include "platform/vo/AppWallet.hpp"

namespace rez {

namespace {

constexpr std::string_view GUEST_NAME_PREFIX = "Guest-";
constexpr double GUEST_NUMBER_SCALE = 1e10;

// Treats JSON null like a missing key. The pointer leads into object and is good only as long as
// that lives.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

}  // namespace

// Starts with an empty object rather than null, so rawData can be dereferenced before init.
UserAvatar::UserAvatar()
    : _rawData(std::make_shared<const nlohmann::json>(nlohmann::json::object())), _log(Logging::getLogger<UserAvatar>()) {}

UserAvatar::~UserAvatar() = default;

void UserAvatar::init(SharedJson data, Random& random) {
    // Worked out before the next line moves data away; later steps ask this flag, not data.
    const bool hasData = data && data->is_object();
    _rawData = hasData ? std::move(data) : std::make_shared<const nlohmann::json>(nlohmann::json::object());
    const nlohmann::json& record = *_rawData;
    // Each init makes a new wallet, so one put in earlier through setWallet is dropped and has to
    // be set again.
    _wallet = std::make_shared<AppWallet>();
    if (const nlohmann::json* wallet = hasData ? member(record, "wallet") : nullptr) _wallet->fromData(*wallet);
    // A profile can be filled more than once, so marks and items of the earlier record are
    // cleared. _matchWins is left alone, as it does not come from the record.
    _isFake = false;
    _avatarIsName = false;
    _collectionItems.clear();

    if (!hasData) {
        _log->error("data is null!");
        makeUpName(random);
        _uid.clear();
        applyDefaults();
        return;
    }
    // The dump holds the whole record, so it passes through maskSecrets before it is logged.
    _log->info("userAvatar {}", maskSecrets(record.dump()));

    if (const nlohmann::json* items = member(record, "collection_items"); items != nullptr && items->is_array()) {
        for (const nlohmann::json& item : *items) {
            // Items without a text form are skipped, so the list can be shorter than the record's.
            if (std::optional<std::string> id = ObjectUtil::asText(&item)) _collectionItems.push_back(std::move(*id));
        }
    }
    if (std::optional<std::string> name = ObjectUtil::asText(member(record, "name"))) {
        _name = std::move(*name);
    } else {
        makeUpName(random);
        _log->error("user avatar has no name");
    }
    if (std::optional<std::string> uid = ObjectUtil::asText(member(record, "uid"))) {
        _uid = std::move(*uid);
    } else {
        _uid.clear();
        _log->error("user avatar has no uid");
    }

    const nlohmann::json* stats = member(record, "stats");
    if (stats == nullptr) {
        _log->error("user avatar has no stats");
        // The defaults also replace any avatar and gender the record has; its name, uid, items and
        // wallet stay.
        applyDefaults();
        return;
    }
    const nlohmann::json* exp = stats->is_object() ? member(*stats, "exp") : nullptr;
    const nlohmann::json* sl = stats->is_object() ? member(*stats, "sl") : nullptr;
    if (exp == nullptr || !exp->is_object() || sl == nullptr || !sl->is_object()) {
        // A profile is taken whole or not at all: half a match record would be a wrong one.
        _log->error("cant pars uesr avatar, error message {}  error id",
                    exp == nullptr || !exp->is_object() ? "stats have no exp object" : "stats have no sl object");
        applyDefaults();
        return;
    }
    const JsonReader level(*exp, "user record level");
    const JsonReader score(*sl, "user record score");
    const JsonReader whole(record, "user record");
    _avatar = ObjectUtil::asText(member(record, "avatar"));
    _gender = ObjectUtil::asText(member(record, "gender"));
    // With both stats objects present, a missing number falls back to 0, whereas applyDefaults
    // sets level, rank and created to 1.
    _level = level.get<int>("level", 0);
    _rank = score.get<int>("rank", 0);
    _ties = score.get<int>("tiesl", 0);
    _wins = score.get<int>("wins", 0);
    _losses = score.get<int>("losses", 0);
    _created = whole.get<int>("created", 0);
}

void UserAvatar::initStandIn(Random& random) {
    _rawData = std::make_shared<const nlohmann::json>(nlohmann::json::object());
    _wallet = std::make_shared<AppWallet>();
    _avatarIsName = false;
    _collectionItems.clear();
    _uid.clear();
    // Also sets _isFake, which is why this method does not touch that flag itself.
    makeUpName(random);
    applyDefaults();
}

void UserAvatar::applyDefaults() {
    _level = 1;
    _created = 1;
    _gender = "male";
    _rank = 1;
    _ties = 0;
    _wins = 0;
    _losses = 0;
    // Gives views something to show in place of a picture; the flag below tells them it is no
    // address.
    _avatar = _name;
    _avatarIsName = true;
}

void UserAvatar::makeUpName(Random& random) {
    // A share in (0, 1] scaled past 32 bits and wrapped, sign dropped: a number of up to ten digits.
    const double share = 1.0 - random.unit();
    // The step through 64 bits holds the full product, which a direct conversion to 32 bits could
    // not. A share of 0.5 gives 5000000000, which wraps to 705032704; 0.25 gives 2500000000, which
    // wraps to -1794967296 and is shown as 1794967296.
    const auto wrapped =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(share * GUEST_NUMBER_SCALE)));
    // Widened first because -2147483648 has no positive counterpart in 32 bits.
    _name = std::string(GUEST_NAME_PREFIX) + std::to_string(std::llabs(static_cast<long long>(wrapped)));
    _isFake = true;
}

}  // namespace rez
