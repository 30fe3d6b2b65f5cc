#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/ILiveMatchSession.hpp"
#include "platform/managers/web/ILocationSelection.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchOpponent.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"

namespace rez {

class BindingRegistry;
class Bitmap;
class EventDispatcher;
class FacebookImageData;
class IAffordability;
class IInGamePrices;
class ILogger;
class IMatchLocations;
class Random;
class RemoteAvatarManager;
class ServerApiService;
class UserAvatar;

/// The current match context, registered as "MatchManager": what kind of match the player is in and against
/// whom (game mode, match, layout and matching ids, the opponent), the selected location, and the player's own
/// and the opponent's profiles, filled from the back end's user records; it also loads the player's own picture.
///
/// The device build keeps the own record and picture in files, so that they are there at the next start
/// before any login. What the lobby reaches through `IMatchContext` is announced under that interface's
/// getters as well, since a bound value follows the getter it names.
class MatchManager : public Wireable,
                     public IMatchContext,
                     public IMatchOpponent,
                     public IMatchStartCheck,
                     public IMatchSession,
                     public IMatchSessionControl,
                     public ILiveMatchSession,
                     public ILocationSelection {
public:
    static constexpr std::string_view SINGLE = "single";
    static constexpr std::string_view MULTI = "multi";
    static constexpr std::string_view TOURNAMENT = "tournament";
    static constexpr std::string_view TUTORIAL = "tutorial";
    /// The match id while no live match runs.
    static constexpr std::string_view MATCH_ID_PRACTICE = "practice_mode";
    /// Side of the own picture as it is asked for.
    static constexpr std::int32_t USER_PIC_SIZE = 500;

    /// Made-up guest names are drawn from `random`.
    explicit MatchManager(Random& random);
    ~MatchManager() override;
    MatchManager(const MatchManager&) = delete;
    MatchManager& operator=(const MatchManager&) = delete;

    /// Hears the matching events and the user records; the device build then restores the saved profile.
    void postConstruct() override;
    void preDestroy() override;

    /// "single", "multi", "tournament" or "tutorial"; each set is logged and announced.
    const std::string& gameMode() const override { return _gameMode; }
    void setGameMode(std::string mode) override;
    /// The game server's match id; "practice_mode" outside live matches. Not announced.
    std::string matchID() const override { return _matchID; }
    void setMatchID(std::string id) override { _matchID = std::move(id); }
    /// The layout in play; not announced.
    const std::optional<std::string>& spreadID() const { return _spreadID; }
    void setSpreadID(std::optional<std::string> id) override { _spreadID = std::move(id); }
    /// The back end's matching id; none outside matching. Each set is announced.
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    void setMatchingId(std::optional<std::string> id);
    const std::optional<std::string>& opponentId() const override { return _opponentId; }
    /// The selected location, or none; announced by the selections.
    std::shared_ptr<LocationData> location() const override { return _location; }
    /// The player's own profile: never null, empty until a user record arrives; announced with each new one.
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _userAvatar; }
    /// The opponent's profile. Read while none is set, it is a made-up guest kept until replaced or cleared.
    const std::shared_ptr<UserAvatar>& opponentAvatar() const override;
    /// Sets the opponent (the tournament's, the tutorial's bot) without announcing it.
    void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) override { _opponentAvatar = std::move(avatar); }
    /// The stored layouts are loaded; whoever sets it announces it.
    bool practiceModeReady() const { return _practiceModeReady; }
    void setPracticeModeReady(bool ready) { _practiceModeReady = ready; }
    void announcePracticeModeReady() override;
    /// The player's id: the configuration's, or the saved record's at start on a device.
    const std::optional<std::string>& userId() const override { return _userId; }

    std::optional<std::vector<std::string>> opponentCollectionItems() const override;
    int userLevel() const override;

    /// Ends the live match context: no opponent id, no matching id, the practice match id; with
    /// `clearLocation` also no opponent profile and no location, and mode "single", these three unannounced.
    void clear(bool clearLocation = false) override;
    /// Forgets the saved own profile; the records in memory stay until the next user records replace them.
    virtual void clearUser() {}
    /// Selects the first location with that id; nothing changes without locations or for an unknown id.
    void selectLocationById(int id) override;
    void selectPracticeLocation() override;
    /// Whether the selected location's entrance fee can be paid; false with no location selected.
    bool isUserCanBuyGame() override;
    /// Whether the cheapest product of the in-match store can be paid; false while there is no such store.
    bool isUserCanBuyCheapestInGameProduct();

    /// The storage file of the picture at `url` of user `userId`, relative to the storage folder; none when
    /// the address does not give a plain file name (a name of letters, digits, "-" and "_" only, and never
    /// the own record's file).
    static std::optional<std::string> localPictureName(std::string_view url, std::string_view userId);

protected:
    /// The device's hooks; the plain build keeps nothing.
    /// After every reply with user records, whatever it held.
    virtual void onUserRecords() {}
    /// The own picture at `url` came; the device saves it.
    virtual void onOwnPictureLoaded(const std::string& url, const std::shared_ptr<const Bitmap>& picture) {
        (void)url;
        (void)picture;
    }
    /// The own picture could not be loaded; the device falls back on its saved copy.
    virtual void onOwnPictureFailed() {}

    /// Takes a saved own record as the current one, announced with the user id it names.
    void restoreUserAvatar(const nlohmann::json& record);
    /// Puts a saved picture in the memory cache under the own picture's address and tells that it is ready.
    void useSavedPicture(std::shared_ptr<const Bitmap> picture);

    const std::shared_ptr<ILogger>& log() const { return _log; }
    EventDispatcher& events() { return *_events; }

private:
    void onStartMatching(const ServerReply& reply);
    void onMatchFound(const ServerEventData& found);
    void onUserAvatars(const ServerReply& reply);
    void onUserIdBound(const std::optional<std::string>& userId);
    void loadOwnPicture();
    void onOwnPicture(FacebookImageData& request);
    void onOwnPictureFail(FacebookImageData& request);
    void setLocation(std::shared_ptr<LocationData> location);

    Random& _random;
    std::shared_ptr<ILogger> _log;
    std::string _gameMode{SINGLE};
    std::string _matchID{MATCH_ID_PRACTICE};
    std::optional<std::string> _spreadID;
    std::optional<std::string> _matchingId;
    std::optional<std::string> _opponentId;
    std::shared_ptr<LocationData> _location;
    std::shared_ptr<UserAvatar> _userAvatar;
    /// Made on first reading while none is set.
    mutable std::shared_ptr<UserAvatar> _opponentAvatar;
    bool _practiceModeReady = false;
    std::optional<std::string> _userId;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<ServerApiService> _api;
    Inject<RemoteAvatarManager> _pictures;
    Inject<IMatchLocations> _locations;
    Inject<IAffordability> _wallet;
    Inject<IInGamePrices> _inGameStore;
    Bound<std::optional<std::string>> _boundUserId;
};

}  // namespace rez
