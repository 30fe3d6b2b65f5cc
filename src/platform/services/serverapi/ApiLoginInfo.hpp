#pragma once

#include <string>
#include <utility>

namespace rez {

/// One successful back-end login: the token that logged in and renews the session, the session, the user.
///
/// Made at each login and replaced, never changed. Which kind of record it is tells which login renews it.
/// It holds secrets, so it has no text form to be logged by.
class ApiLoginInfo {
public:
    ApiLoginInfo(std::string accessToken, std::string sessionId, std::string userId)
        : _accessToken(std::move(accessToken)), _sessionId(std::move(sessionId)), _userId(std::move(userId)) {}
    virtual ~ApiLoginInfo() = default;

    const std::string& accessToken() const { return _accessToken; }
    const std::string& sessionId() const { return _sessionId; }
    const std::string& userId() const { return _userId; }

protected:
    ApiLoginInfo(const ApiLoginInfo&) = default;
    ApiLoginInfo& operator=(const ApiLoginInfo&) = default;

private:
    std::string _accessToken;
    std::string _sessionId;
    std::string _userId;
};

}  // namespace rez
