#include "standins/LocalSocialNetwork.hpp"

#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/codec/SignedToken.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/storage/EncryptedStore.hpp"

namespace rez {

namespace {

constexpr const char* SERVICE = "Social network";
constexpr const char* GRANTED = "granted";
constexpr const char* DECLINED = "declined";
constexpr const char* PUBLISH_PERMISSION = "publish_actions";
constexpr int DEFAULT_PAGE = 25;
constexpr std::int64_t ACCOUNT_DIGITS_LOW = 100'000'000'000'000;
constexpr std::int64_t ACCOUNT_DIGITS_HIGH = 999'999'999'999'999;

// Keys of the kept login.
constexpr const char* ACCOUNT_KEY = "account";
constexpr const char* TOKEN_KEY = "token";
constexpr const char* EXPIRES_KEY = "expires";
constexpr const char* PERMISSIONS_KEY = "permissions";

// The invitable friends' names: first names and family names of several scripts, some of them long, so that every
// list that shows them meets Cyrillic, Arabic, accents and names that do not fit.
constexpr const char* FIRST_NAMES[] = {"Анастасия", "محمد",  "Zoë",  "Łukasz", "Maximiliano Alejandro",       "Sophie",
                                       "Даниил",    "فاطمة", "José", "Ingrid", "Wolfgang Amadeus Theophilus", "Aoife",
                                       "Øystein"};
constexpr const char* FAMILY_NAMES[] = {
    "Смирнова", "الحسيني",  "Brontë-Müller",  "Wiśniewski", "de la Santísima Trinidad",       "Lefèvre",
    "Кузнецов", "عبد الله", "García Márquez", "Söderström", "Featherstonehaugh-Cholmondeley", "Ní Bhraonáin",
    "Ødegård"};
// The faces the development server hosts.
constexpr int HOSTED_FACES = 7;

std::vector<std::string> splitCommas(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

LocalSocialNetwork::LocalSocialNetwork(WallClock& clock, Random& random, Container& layer, float screenWidth, float screenHeight,
                                       std::filesystem::path storeFile, std::string tokenSecret)
    : _clock(clock),
      _random(random),
      _layer(layer),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _store(std::make_unique<EncryptedStore>(std::move(storeFile))),
      _tokenSecret(std::move(tokenSecret)) {}

LocalSocialNetwork::~LocalSocialNetwork() { closeSheet(); }

void LocalSocialNetwork::init(const std::string& appId) {
    _appId = appId;
    if (!_store->open()) return;
    const auto text = [this](const char* key) -> std::optional<std::string> {
        const std::optional<nlohmann::json> value = _store->read(key);
        return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
    };
    _accountId = text(ACCOUNT_KEY);
    _token = text(TOKEN_KEY);
    const std::optional<nlohmann::json> expires = _store->read(EXPIRES_KEY);
    _expires = expires && expires->is_number_integer() ? expires->get<std::int64_t>() : 0;
    const std::optional<nlohmann::json> permissions = _store->read(PERMISSIONS_KEY);
    if (permissions && permissions->is_object()) _permissions = *permissions;
}

void LocalSocialNetwork::dispose() {
    _disposed = true;
    closeSheet();
    endRegistrations();
}

bool LocalSocialNetwork::isAuthenticated() const { return _token.has_value() && _expires > _clock.epochMs(); }

std::optional<std::string> LocalSocialNetwork::accessToken() const { return isAuthenticated() ? _token : std::nullopt; }

std::int64_t LocalSocialNetwork::expirationTimeStamp() const { return isAuthenticated() ? _expires : 0; }

void LocalSocialNetwork::authenticate(const std::string& readPermissions) {
    const std::vector<std::string> asked = splitCommas(readPermissions);
    const bool shown =
        showSheet("Log in to the game?", {"The game asks for: " + joined(asked) + ".", "Pick what the network answers."},
                  {{LOG_IN, StandInSheet::Tone::Confirm, [this, readPermissions] { grantLogin(readPermissions); }},
                   {CANCEL, StandInSheet::Tone::Neutral, [this] { _events.dispatch(SocialNetworkEvent::LOGIN_CANCELED); }},
                   {FAIL, StandInSheet::Tone::Fail, [this] {
                        _events.dispatch(SocialNetworkEvent::LOGIN_FAILED,
                                         SocialNetworkFailure{"the test login was refused", R"({"error":"refused"})"});
                    }}});
    if (!shown) {
        later([this] {
            _events.dispatch(SocialNetworkEvent::LOGIN_FAILED, SocialNetworkFailure{"another dialog is open", "{}"});
        });
    }
}

void LocalSocialNetwork::grantLogin(const std::string& readPermissions) {
    if (!_accountId) _accountId = std::to_string(_random.between(ACCOUNT_DIGITS_LOW, ACCOUNT_DIGITS_HIGH));
    _expires = _clock.epochMs() + TOKEN_LIFETIME_MS;
    _token = SignedToken::sign({{"sub", *_accountId},
                                {"app", _appId.value_or("")},
                                {"exp", _expires},
                                {"nonce", _random.between(0, ACCOUNT_DIGITS_HIGH)}},
                               _tokenSecret);
    for (const std::string& permission : splitCommas(readPermissions)) _permissions[permission] = GRANTED;
    save();
    _events.dispatch(SocialNetworkEvent::LOGGED_IN);
}

void LocalSocialNetwork::logout() {
    _token.reset();
    _expires = 0;
    // The network keeps what the account granted, as the real one does; only the login ends.
    save();
    later([this] { _events.dispatch(SocialNetworkEvent::LOGGED_OUT); });
}

void LocalSocialNetwork::requestNewReadPermissions(const std::string& permissions) { requestPermissions(permissions, false); }

void LocalSocialNetwork::requestNewPublishPermissions(const std::string& permissions) { requestPermissions(permissions, true); }

void LocalSocialNetwork::requestPermissions(const std::string& permissions, bool publish) {
    const auto updated = publish ? SocialNetworkEvent::PUBLISH_PERMISSION_UPDATED : SocialNetworkEvent::READ_PERMISSION_UPDATED;
    const auto failed = publish ? SocialNetworkEvent::PUBLISH_PERMISSION_FAILED : SocialNetworkEvent::READ_PERMISSION_FAILED;
    const auto fail = [this, failed](const std::string& message) {
        _events.dispatch(failed, SocialNetworkFailure{message, "{}"});
    };
    if (!isAuthenticated()) {
        later([fail] { fail("nobody is logged in"); });
        return;
    }
    const std::vector<std::string> asked = splitCommas(permissions);
    const bool shown = showSheet(publish ? "Let the game post for you?" : "Let the game see more?",
                                 {"The game asks for: " + joined(asked) + "."},
                                 {{GRANT, StandInSheet::Tone::Confirm,
                                   [this, permissions, updated] {
                                       setPermissions(permissions, GRANTED);
                                       _events.dispatch(updated);
                                   }},
                                  {DECLINE, StandInSheet::Tone::Neutral,
                                   [this, permissions, updated] {
                                       setPermissions(permissions, DECLINED);
                                       _events.dispatch(updated);
                                   }},
                                  {FAIL, StandInSheet::Tone::Fail, [fail] { fail("the test request was refused"); }}});
    if (!shown) later([fail] { fail("another dialog is open"); });
}

void LocalSocialNetwork::setPermissions(const std::string& permissions, const std::string& status) {
    for (const std::string& permission : splitCommas(permissions)) _permissions[permission] = status;
    save();
}

void LocalSocialNetwork::graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params,
                                      const std::optional<std::string>& permission) {
    std::string failure;
    nlohmann::json answer = graphAnswer(path, method, params, permission, failure);
    later([this, answer = std::move(answer), failure = std::move(failure)] {
        if (!failure.empty()) {
            _events.dispatch(SocialNetworkEvent::GRAPH_FAILED, SocialNetworkFailure{failure, "{}"});
        } else {
            _events.dispatch(SocialNetworkEvent::GRAPH_REPLY, SocialNetworkReply{answer.dump()});
        }
    });
}

nlohmann::json LocalSocialNetwork::graphAnswer(const std::string& path, const std::string& method, const nlohmann::json& params,
                                               const std::optional<std::string>& permission, std::string& failure) {
    if (!isAuthenticated()) {
        failure = "nobody is logged in";
        return {};
    }
    if (permission && _permissions.value(*permission, "") != GRANTED) {
        failure = "the call needs " + *permission;
        return {};
    }
    if (path == "me/permissions") return {{"data", permissionsList()}};
    if (path == "me/invitable_friends") return invitableFriends(params);
    if (path == "me/feed" && method == "POST") {
        if (_permissions.value(PUBLISH_PERMISSION, "") != GRANTED) {
            failure = "posting needs publish_actions";
            return {};
        }
        _posts.push_back(params);
        return {{"id", fmt::format("{}_{}", *_accountId, _posts.size())}};
    }
    return {{"data", nlohmann::json::array()}};
}

nlohmann::json LocalSocialNetwork::permissionsList() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [permission, status] : _permissions.items())
        list.push_back({{"permission", permission}, {"status", status}});
    return list;
}

nlohmann::json LocalSocialNetwork::invitableFriends(const nlohmann::json& params) const {
    const nlohmann::json none;
    const nlohmann::json& limit = params.is_object() ? params.value("limit", none) : none;
    const int page = limit.is_number_integer() && limit.get<int>() > 0 ? limit.get<int>() : DEFAULT_PAGE;
    int start = 0;
    const std::string after = params.is_object() ? params.value("after", "") : "";
    if (!after.empty()) {
        // A cursor is the index of the page's first friend; one it did not give starts past the end.
        const auto [end, error] = std::from_chars(after.data(), after.data() + after.size(), start);
        if (error != std::errc() || end != after.data() + after.size() || start < 0) start = TEST_FRIENDS;
    }
    nlohmann::json friends = nlohmann::json::array();
    for (int index = start; index < TEST_FRIENDS && index < start + page; ++index) {
        constexpr int FIRSTS = static_cast<int>(std::size(FIRST_NAMES));
        constexpr int FAMILIES = static_cast<int>(std::size(FAMILY_NAMES));
        // Every pair of names once before any comes again.
        const std::string name =
            fmt::format("{} {}", FIRST_NAMES[index % FIRSTS], FAMILY_NAMES[(index + index / FIRSTS) % FAMILIES]);
        const std::string picture =
            _pictureHost ? fmt::format("{}bot-avatar-{}.png", *_pictureHost, index % HOSTED_FACES + 1) : std::string("none");
        friends.push_back(
            {{"id", fmt::format("invitable-{}", index + 1)}, {"name", name}, {"picture", {{"data", {{"url", picture}}}}}});
    }
    nlohmann::json reply = {{"data", friends}};
    if (start + page < TEST_FRIENDS) reply["paging"] = {{"cursors", {{"after", std::to_string(start + page)}}}};
    return reply;
}

void LocalSocialNetwork::gameRequestDialog(const SocialGameRequest& request) {
    const std::vector<std::string> to = splitCommas(request.to);
    const bool shown = showSheet(
        request.title.empty() ? "Send a request?" : request.title,
        {request.message, fmt::format("To {} {}.", to.size(), to.size() == 1 ? "person" : "people")},
        {{SEND, StandInSheet::Tone::Confirm,
          [this, to] {
              _events.dispatch(
                  SocialNetworkEvent::DIALOG_FINISHED,
                  SocialNetworkReply{
                      nlohmann::json{{"request", fmt::format("request-{}", _random.between(1, 1'000'000))}, {"to", to}}.dump()});
          }},
         {CANCEL, StandInSheet::Tone::Neutral, [this] { _events.dispatch(SocialNetworkEvent::DIALOG_CANCELED); }},
         {FAIL, StandInSheet::Tone::Fail, [this] {
              _events.dispatch(SocialNetworkEvent::DIALOG_FAILED, SocialNetworkFailure{"the test request was refused", "{}"});
          }}});
    if (!shown) {
        later([this] {
            _events.dispatch(SocialNetworkEvent::DIALOG_FAILED, SocialNetworkFailure{"another dialog is open", "{}"});
        });
    }
}

void LocalSocialNetwork::appInviteDialog(const std::string& link, const std::string& picture) {
    const bool shown = showSheet(
        "Invite friends to the game?", {"Link: " + link, "Picture: " + picture},
        {{SEND, StandInSheet::Tone::Confirm,
          [this] { _events.dispatch(SocialNetworkEvent::DIALOG_FINISHED, SocialNetworkReply{R"({"didComplete":true})"}); }},
         {CANCEL, StandInSheet::Tone::Neutral, [this] { _events.dispatch(SocialNetworkEvent::DIALOG_CANCELED); }},
         {FAIL, StandInSheet::Tone::Fail, [this] {
              _events.dispatch(SocialNetworkEvent::DIALOG_FAILED, SocialNetworkFailure{"the test invite was refused", "{}"});
          }}});
    if (!shown) {
        later([this] {
            _events.dispatch(SocialNetworkEvent::DIALOG_FAILED, SocialNetworkFailure{"another dialog is open", "{}"});
        });
    }
}

bool LocalSocialNetwork::showSheet(const std::string& title, const std::vector<std::string>& lines,
                                   std::vector<StandInSheet::Outcome> outcomes) {
    if (_sheet || _disposed) return false;
    // Each button closes the sheet before its outcome is told, so that a listener may open the next one.
    for (StandInSheet::Outcome& outcome : outcomes) {
        outcome.choose = [this, choose = std::move(outcome.choose)] {
            closeSheet();
            choose();
        };
    }
    _sheet = std::make_shared<StandInSheet>(_screenWidth, _screenHeight, SERVICE, title, lines, std::move(outcomes));
    _sheet->build();
    _layer.addChild(_sheet);
    return true;
}

void LocalSocialNetwork::closeSheet() {
    if (!_sheet) return;
    const std::shared_ptr<StandInSheet> sheet = std::move(_sheet);
    sheet->removeFromParent(true);
}

void LocalSocialNetwork::later(std::function<void()> work) {
    _clock.setTimeout(*this, 0, [this, work = std::move(work)] {
        if (!_disposed) work();
    });
}

void LocalSocialNetwork::save() {
    if (!_store->isOpen()) return;
    if (_accountId) _store->write(ACCOUNT_KEY, *_accountId);
    if (_token) {
        _store->write(TOKEN_KEY, *_token);
    } else {
        _store->remove(TOKEN_KEY);
    }
    _store->write(EXPIRES_KEY, _expires);
    _store->write(PERMISSIONS_KEY, _permissions);
}

}  // namespace rez
