/*
 * Keeps the state of the current match and fills it from back-end events. A matching start stores
 * the matching id; a found match stores the opponent id and requests that user's record; an
 * arriving batch of records is then sorted into own and opponent profile by comparing ids. A new
 * own profile starts a picture load, whose success or failure goes out as an event and to a hook
 * for subclasses. Bound readers are told of a change under the class's own getter and, where
 * needed, the interface's getter, so a setter that drops one of the two leaves its followers with
 * the old value.
 */
#include "platform/managers/web/MatchManager.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/CurrencyEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr std::string_view PICTURE_FOLDER = "assets/avts/";
constexpr std::string_view DEFAULT_PICTURE_EXTENSION = "png";
/// A picture named so is the social network's profile picture, the same name for everyone.
constexpr std::string_view SHARED_PICTURE_NAME = "picture";
/// The own record's file, which no picture may take.
constexpr std::string_view OWN_RECORD_FILE = "assets/avts/userAvatar.json";

// Null for a null or non-object parent, a missing key and a JSON null alike, so lookups can be
// nested and checked once at the end.
const nlohmann::json* member(const nlohmann::json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    const auto found = object->find(key);
    return found == object->end() || found->is_null() ? nullptr : &*found;
}

/// Letters, digits, "-" and "_" only: such a name stays in its folder whatever the address said.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

/// The own picture is fetched only from the web: a profile without one carries its name in that place.
bool isWebAddress(const std::optional<std::string>& url) {
    if (!url) return false;
    std::string scheme = url->substr(0, url->find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url->find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

}  // namespace

// Members are built in the order the header declares them, so _userId and the injected needs exist
// before _boundUserId, whose handler writes _userId. The empty profile made here is what keeps
// userAvatar() from being null before a record arrives.
MatchManager::MatchManager(Random& random)
    : _random(random),
      _log(Logging::getLogger<MatchManager>()),
      _userAvatar(std::make_shared<UserAvatar>()),
      _events(this),
      _bindings(this),
      _api(this, "ApiService"),
      _pictures(this, "RemoteAvatarManager"),
      _locations(this, "LocationsController"),
      _wallet(this, "StatsModel"),
      _inGameStore(this, "StoresModel"),
      _boundUserId(this, "ConfigManager", &AppConfigManager::userId, &MatchManager::onUserIdBound) {}

MatchManager::~MatchManager() = default;

void MatchManager::postConstruct() {
    _events->listen(this, PlatformEvent::START_MATCHING_SUCCESS, &MatchManager::onStartMatching);
    _events->listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &MatchManager::onMatchFound);
    _events->listen(this, PlatformEvent::USER_AVATAR_SUCCESS, &MatchManager::onUserAvatars);
}

// Counterpart of postConstruct: the listeners registered there hold this object and must go before
// it does.
void MatchManager::preDestroy() { _events->unlistenAll(*this); }

void MatchManager::setGameMode(std::string mode) {
    _gameMode = std::move(mode);
    _log->info("set gameMode : {}", _gameMode);
    _bindings->announce(this, &MatchManager::gameMode);
    _bindings->announce(this, &IGameMode::gameMode);
}

void MatchManager::setMatchingId(std::optional<std::string> id) {
    _matchingId = std::move(id);
    _bindings->announce(this, &MatchManager::matchingId);
    _bindings->announce(this, &IMatchContext::matchingId);
}

void MatchManager::announcePracticeModeReady() {
    _practiceModeReady = true;
    _bindings->announce(this, &MatchManager::practiceModeReady);
}

// Const for callers, yet the first read fills the mutable field, so later reads return the same
// guest rather than a new name each time.
const std::shared_ptr<UserAvatar>& MatchManager::opponentAvatar() const {
    if (!_opponentAvatar) {
        // A stand-in that can be shown until the real opponent is known: a guest with a made-up name.
        _opponentAvatar = std::make_shared<UserAvatar>();
        _opponentAvatar->initStandIn(_random);
    }
    return _opponentAvatar;
}

std::optional<std::vector<std::string>> MatchManager::opponentCollectionItems() const {
    // Reads the field itself, since going through opponentAvatar() would create a guest and answer
    // for it.
    if (!_opponentAvatar) return std::nullopt;
    return _opponentAvatar->collectionItems();
}

int MatchManager::userLevel() const { return _userAvatar->level(); }

void MatchManager::clear(bool clearLocation) {
    _opponentId.reset();
    _bindings->announce(this, &MatchManager::opponentId);
    setMatchingId(std::nullopt);
    _matchID = MATCH_ID_PRACTICE;
    if (clearLocation) {
        // With the profile gone, the next opponentAvatar() call makes a fresh guest.
        _opponentAvatar.reset();
        _location.reset();
        _gameMode = SINGLE;
    }
}

void MatchManager::selectLocationById(int id) {
    // An unknown id comes back as null and is dropped here; passing it on to setLocation would
    // deselect the current location.
    if (std::shared_ptr<LocationData> location = _locations->firstLocationWithId(id)) setLocation(std::move(location));
}

void MatchManager::selectPracticeLocation() {
    const std::optional<std::vector<std::shared_ptr<LocationData>>> practice = _locations->practiceLocations();
    // No answer at all keeps the current selection, while a known but empty list clears it. The
    // empty case must leave before size() - 1, which would wrap around on an unsigned zero.
    if (!practice) return;
    if (practice->empty()) {
        setLocation(nullptr);
        return;
    }
    // Rounded to the nearest index, so the first and the last come up half as often as each of the others.
    const double last = static_cast<double>(practice->size() - 1);
    // With four locations the last index is 3: a draw of 0.1 gives floor(0.8) = 0, 0.5 gives
    // floor(2.0) = 2, and 0.9 gives floor(3.2) = 3. A single location gives floor(0.5) = 0.
    const auto index = static_cast<std::size_t>(std::floor(_random.unit() * last + 0.5));
    setLocation((*practice)[std::min(index, practice->size() - 1)]);
}

bool MatchManager::isUserCanBuyGame() {
    if (!_location) return false;
    return _wallet->isAbleToBuy(CurrencyEnum::CURRENCY_COINS, _locations->entranceFee(*_location));
}

bool MatchManager::isUserCanBuyCheapestInGameProduct() {
    const std::optional<std::int32_t> price = _inGameStore->inGameMinPrice();
    if (!price) {
        _log->warn("no in-match store to price the cheapest product");
        return false;
    }
    return _wallet->isAbleToBuy(CurrencyEnum::CURRENCY_COINS, *price);
}

// Cuts the address down to its last path part, drops the query, then splits at the first dot. For
// user "42", "/p/picture.png?s=5" becomes "picture.png", then base "picture" and extension "png",
// and ends as "assets/avts/42.png".
std::optional<std::string> MatchManager::localPictureName(std::string_view url, std::string_view userId) {
    std::string_view file = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    file = file.substr(0, file.find('?'));
    const std::size_t dot = file.find('.');
    std::string base(file.substr(0, dot));
    std::string extension(DEFAULT_PICTURE_EXTENSION);
    if (dot != std::string_view::npos) {
        const std::string_view rest = file.substr(dot + 1);
        // Just the part between the first and second dot counts: "a.b.c" gives base "a" and
        // extension "b". A name without a dot keeps the default extension, while one ending in a
        // dot yields an empty extension and is refused below.
        extension = std::string(rest.substr(0, rest.find('.')));
    }
    // The user id replaces the shared name so that different users' pictures do not land in one
    // file. This comes before the plain-name check, so the id has to pass it too.
    if (base == SHARED_PICTURE_NAME) base = std::string(userId);
    if (!isPlainName(base) || !isPlainName(extension)) return std::nullopt;
    std::string name = std::string(PICTURE_FOLDER) + base + "." + extension;
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string ownFile(OWN_RECORD_FILE);
    std::transform(ownFile.begin(), ownFile.end(), ownFile.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Also on a file system that does not tell capitals apart.
    if (folded == ownFile) return std::nullopt;
    return name;
}

void MatchManager::restoreUserAvatar(const nlohmann::json& record) {
    // Refills the existing profile object in place, so holders of the pointer see the restored
    // data; onUserAvatars puts a new object there instead.
    _userAvatar->init(std::make_shared<const nlohmann::json>(record), _random);
    _bindings->announce(this, &MatchManager::userAvatar);
    _bindings->announce(this, &IMatchContext::userAvatar);
    _bindings->announce(this, &IMatchContext::userLevel);
    _userId = _userAvatar->uid();
    _bindings->announce(this, &MatchManager::userId);
    _bindings->announce(this, &IMatchContext::userId);
}

void MatchManager::useSavedPicture(std::shared_ptr<const Bitmap> picture) {
    const std::optional<std::string>& url = _userAvatar->avatar();
    // The address is the cache key, so a profile without one has nowhere to put the picture and no
    // ready event is sent.
    if (!url) return;
    // The cache is written before the event goes out, so a listener that looks the picture up by
    // its address finds it.
    CacheUtil::write(*url, Texture::fromGpu(GpuTexture::fromBitmap(std::move(picture))));
    _events->dispatch(PlatformEvent::USER_AVATAR_READY);
}

void MatchManager::onStartMatching(const ServerReply& reply) {
    const nlohmann::json* mid = member(member(reply.reply.get(), "d"), "mid");
    // A reply without an id leaves the former matching id in place.
    if (std::optional<std::string> id = ObjectUtil::asText(mid)) {
        setMatchingId(std::move(id));
    } else {
        _log->warn("start of matching without a matching id");
    }
}

void MatchManager::onMatchFound(const ServerEventData& found) {
    const std::optional<std::string> opponent = ObjectUtil::asText(member(found.d.get(), "opp"));
    if (!opponent) {
        _log->warn("a match found without an opponent: {}", maskSecrets(found.d ? found.d->dump() : "null"));
        return;
    }
    _opponentId = opponent;
    // Both ids are stored before either is announced, so a reader reacting to the opponent id
    // already sees the matching id that belongs to it. An event without "mid" clears the matching
    // id.
    _matchingId = ObjectUtil::asText(member(found.d.get(), "mid"));
    _bindings->announce(this, &MatchManager::opponentId);
    _bindings->announce(this, &MatchManager::matchingId);
    _bindings->announce(this, &IMatchContext::matchingId);
    // onUserAvatars recognises the opponent's record by _opponentId, which therefore has to be set
    // before this request.
    _api->getUsersAvatars({*opponent});
}

void MatchManager::onUserAvatars(const ServerReply& reply) {
    const nlohmann::json* users = member(member(reply.reply.get(), "d"), "u");
    if (users == nullptr || !users->is_array()) {
        _log->error("corrupted user avatars data");
        return;
    }
    _log->info("onUserAvatars  {}", maskSecrets(users->dump()));
    for (const nlohmann::json& record : *users) {
        const std::optional<std::string> uid = ObjectUtil::asText(member(&record, "uid"));
        // Skipping records without an id also matters for the comparisons below: two empty
        // optionals are equal, so such a record would pass as the player's own while _userId is
        // unset.
        if (!uid) continue;
        if (uid == _userId) {
            _userAvatar = std::make_shared<UserAvatar>();
            _userAvatar->init(std::make_shared<const nlohmann::json>(record), _random);
            _bindings->announce(this, &MatchManager::userAvatar);
            _bindings->announce(this, &IMatchContext::userAvatar);
            _bindings->announce(this, &IMatchContext::userLevel);
            loadOwnPicture();
        } else if (uid == _opponentId) {
            // The win count on the player's own profile restarts whenever an opponent's record
            // comes in.
            _userAvatar->setMatchWins(0);
            _opponentAvatar = std::make_shared<UserAvatar>();
            _opponentAvatar->init(std::make_shared<const nlohmann::json>(record), _random);
            _bindings->announce(this, &MatchManager::opponentAvatar);
            _bindings->announce(this, &IMatchOpponent::opponentAvatar);
            _bindings->announce(this, &IMatchContext::opponentCollectionItems);
        }
    }
    // Called after the loop, so an override sees both profiles as this reply leaves them; a
    // malformed reply returns earlier and does not get here.
    onUserRecords();
}

void MatchManager::onUserIdBound(const std::optional<std::string>& userId) {
    // Before any login the configuration has no id: the one restored from the device stays.
    if (userId && !userId->empty()) _userId = userId;
}

void MatchManager::loadOwnPicture() {
    const std::optional<std::string>& url = _userAvatar->avatar();
    // A record without its stats shows the name where the picture would be: a name is never fetched.
    if (_userAvatar->avatarIsName() || !isWebAddress(url)) {
        _log->warn("own picture address is not a web address: {}", url.value_or("none"));
        _log->info("onUserpicFail");
        // A refused address takes the same path as a failed download. The failure event precedes
        // the hook, because an override may answer with useSavedPicture, whose ready event should
        // come last.
        _events->dispatch(PlatformEvent::REMOTE_AVATAR_FAILED);
        onOwnPictureFailed();
        return;
    }
    _pictures->getImage(
        USER_PIC_SIZE, USER_PIC_SIZE, *url, *this, [this](FacebookImageData& request) { onOwnPicture(request); },
        [this](FacebookImageData& request) { onOwnPictureFail(request); });
}

void MatchManager::onOwnPicture(FacebookImageData& request) {
    _log->info("user pic is loaded {}", request.url());
    const std::shared_ptr<Texture>& picture = request.userPicBitmapData();
    const GpuTexture* gpu = picture ? picture->gpu() : nullptr;
    // Saving needs the bitmap behind the texture. Without one the hook is skipped, but the ready
    // event below is still sent, since the picture itself has arrived.
    if (gpu != nullptr && gpu->bitmap()) {
        onOwnPictureLoaded(request.url(), gpu->bitmap());
    } else {
        _log->info("userpic wasn't saved");
    }
    _events->dispatch(PlatformEvent::USER_AVATAR_READY);
}

void MatchManager::onOwnPictureFail(FacebookImageData& request) {
    (void)request;
    _log->info("onUserpicFail");
    _events->dispatch(PlatformEvent::REMOTE_AVATAR_FAILED);
    onOwnPictureFailed();
}

// Selections go through here to be announced, and null is accepted as "none selected". clear()
// resets the field directly and so stays silent.
void MatchManager::setLocation(std::shared_ptr<LocationData> location) {
    _location = std::move(location);
    _bindings->announce(this, &MatchManager::location);
    _bindings->announce(this, &IMatchContext::location);
}

}  // namespace rez
