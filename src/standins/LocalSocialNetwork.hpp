#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/ISocialNetwork.hpp"
#include "standins/StandInSheet.hpp"

namespace rez {

class Container;
class EncryptedStore;
class Random;

/// The social network on machines that have none. Where the real network would show its login, permission,
/// request or invite dialog, it shows a sheet marked as a test with the outcomes as buttons. Its access tokens
/// are signed with the deployment's development secret, so that the development server can tell them from
/// forged ones, and its login is kept in an encrypted store, so that it survives a restart.
///
/// Every outcome comes on a later turn of the wall clock or from a button, never during the call.
class LocalSocialNetwork final : public ISocialNetwork, public Owner {
public:
    /// How long a token lasts, as the real network's long-lived tokens do: sixty days.
    static constexpr WallClock::Milliseconds TOKEN_LIFETIME_MS = 60LL * 24 * 3600 * 1000;
    /// The people who do not play yet that the invitable-friends path lists: more than two pages of 50.
    static constexpr int TEST_FRIENDS = 130;
    /// The labels of the sheets' buttons.
    static constexpr const char* LOG_IN = "Log in";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* FAIL = "Fail";
    static constexpr const char* GRANT = "Grant";
    static constexpr const char* DECLINE = "Decline";
    static constexpr const char* SEND = "Send";

    /// `layer` is where the sheets go, over the whole screen of the size given; `storeFile` keeps the login;
    /// `tokenSecret` signs the tokens.
    LocalSocialNetwork(WallClock& clock, Random& random, Container& layer, float screenWidth, float screenHeight,
                       std::filesystem::path storeFile, std::string tokenSecret);
    ~LocalSocialNetwork() override;

    EventDispatcher& events() override { return _events; }
    bool supportsThisSystem() const override { return true; }
    void init(const std::string& appId) override;
    void dispose() override;

    bool isAuthenticated() const override;
    std::optional<std::string> accessToken() const override;
    std::int64_t expirationTimeStamp() const override;

    void authenticate(const std::string& readPermissions) override;
    void logout() override;
    void requestNewReadPermissions(const std::string& permissions) override;
    void requestNewPublishPermissions(const std::string& permissions) override;
    void graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params,
                      const std::optional<std::string>& permission) override;
    void gameRequestDialog(const SocialGameRequest& request) override;
    void appInviteDialog(const std::string& link, const std::string& picture) override;

    /// Where the friends' pictures are hosted: a picture's address is this followed by its file name. Until it is
    /// set the friends have no picture that loads.
    void servePicturesFrom(std::string host) { _pictureHost = std::move(host); }

    /// The sheet now shown, if any.
    StandInSheet* sheet() const { return _sheet.get(); }
    /// The stories posted to the feed in this run.
    const std::vector<nlohmann::json>& posts() const { return _posts; }
    /// The network's id of the player; made at the first login on this machine and kept.
    const std::optional<std::string>& accountId() const { return _accountId; }

private:
    /// Shows a sheet unless one is open; false when one is.
    bool showSheet(const std::string& title, const std::vector<std::string>& lines, std::vector<StandInSheet::Outcome> outcomes);
    void closeSheet();
    /// Runs on the next turn of the clock, unless the network was disposed meanwhile.
    void later(std::function<void()> work);
    void grantLogin(const std::string& readPermissions);
    void setPermissions(const std::string& permissions, const std::string& status);
    void requestPermissions(const std::string& permissions, bool publish);
    nlohmann::json graphAnswer(const std::string& path, const std::string& method, const nlohmann::json& params,
                               const std::optional<std::string>& permission, std::string& failure);
    nlohmann::json permissionsList() const;
    nlohmann::json invitableFriends(const nlohmann::json& params) const;
    void save();

    WallClock& _clock;
    Random& _random;
    Container& _layer;
    float _screenWidth;
    float _screenHeight;
    std::unique_ptr<EncryptedStore> _store;
    std::string _tokenSecret;
    std::optional<std::string> _appId;
    std::optional<std::string> _accountId;
    std::optional<std::string> _token;
    std::int64_t _expires = 0;
    /// Each permission asked for, with its status.
    nlohmann::json _permissions = nlohmann::json::object();
    std::vector<nlohmann::json> _posts;
    std::shared_ptr<StandInSheet> _sheet;
    std::optional<std::string> _pictureHost;
    bool _disposed = false;
    EventDispatcher _events;
};

}  // namespace rez
