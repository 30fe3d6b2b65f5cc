#pragma once

namespace rez {

/// The two back-end logins that the lobby controller ("LobbyController") runs, as the login screen starts them.
/// A login asked for while one is pending is ignored there.
class IServiceLogins {
public:
    virtual ~IServiceLogins() = default;

    /// Logs in to the back end with the social session.
    virtual void facebookServiceLogin(bool reconnect) = 0;
    /// Logs in to the back end as a guest, a new one when no guest is known.
    virtual void guestServiceLogin(bool reconnect) = 0;
};

}  // namespace rez
