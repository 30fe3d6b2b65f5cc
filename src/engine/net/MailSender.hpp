#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Owner.hpp"
#include "engine/net/CurlMulti.hpp"
#include "engine/net/MailMessage.hpp"

namespace rez {

/// Where mail goes and as whom: deployment settings, never written to the log.
struct MailSettings {
    /// "smtp://host:25", or "smtps://host:465" for a connection encrypted from the start.
    std::string serverUrl;
    MailAddress from;
    std::vector<MailAddress> to;
    /// With a user name the password is only ever sent over an encrypted connection.
    std::string user;
    std::string password;
    /// The certificates an encrypted link is checked against, as a PEM file; empty for the system's own.
    std::string caFile;
    long connectTimeoutMs = 15'000;
    long stallTimeoutSeconds = 30;
};

struct MailResult {
    bool sent = false;
    std::string error;
};

/// Sends mail by SMTP, From and Reply-To the sender, To the recipients with their names. A server
/// that offers STARTTLS gets the mail over an encrypted, verified link. Each mail belongs to an owner
/// and ends with it; the result comes between frames, in `poll`.
class MailSender final : public FramePump {
public:
    using Completion = std::function<void(const MailResult&)>;

    explicit MailSender(MailSettings settings);
    ~MailSender() override;
    MailSender(const MailSender&) = delete;
    MailSender& operator=(const MailSender&) = delete;

    void send(const Owner& owner, MailMessage message, Completion completion);

    void poll() override;
    bool busy() const override { return !_mails.empty(); }
    /// Blocks up to `timeoutMs` until a mail has something to do: for programs without a frame loop.
    void waitForActivity(int timeoutMs);

    /// A header value: plain ASCII as it is, anything else as a UTF-8 encoded word; line breaks never pass.
    static std::string headerText(const std::string& text);
    /// `"Name" <address>`, or the bare address when there is no name.
    static std::string mailbox(const MailAddress& address);

private:
    struct Mail;
    bool prepare(Mail& mail, const MailMessage& message);

    MailSettings _settings;
    CurlMulti _multi;
    std::vector<std::unique_ptr<Mail>> _mails;
};

}  // namespace rez
