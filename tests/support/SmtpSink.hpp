#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.hpp"

namespace rez::test {

/// An SMTP server on a loopback port that takes one mail and hands it to the test, its MIME parts decoded.
/// It can offer STARTTLS, with a certificate for 127.0.0.1 that it makes itself; `caFile` is that certificate,
/// for the client to trust.
class SmtpSink {
public:
    struct Part {
        /// Header names in lower case.
        std::map<std::string, std::string> headers;
        /// The body with its transfer encoding (base64 or quoted-printable) undone.
        std::string body;

        std::string header(const std::string& name) const;
        /// The value of a header's parameter, as `name` of Content-Type or `filename` of Content-Disposition.
        std::string parameter(const std::string& headerName, const std::string& parameterName) const;
    };

    struct Mail {
        std::string mailFrom;
        std::vector<std::string> recipients;
        /// The commands that came in the clear, then those that came encrypted, each without its line end.
        std::vector<std::string> plainCommands;
        std::vector<std::string> encryptedCommands;
        Part envelope;  // the top headers; the body is the raw multipart text
        std::vector<Part> parts;
    };

    explicit SmtpSink(bool offerStartTls = false);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    std::string host() const { return "127.0.0.1"; }
    std::uint16_t port() const { return _port; }
    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(_port); }
    std::string caFile() const { return _caFile; }

    /// Whether a whole mail has come in.
    bool received();
    /// The mail, once the client has said goodbye or gone; waits for it at most `timeoutMs`.
    std::optional<Mail> mail(int timeoutMs = 10'000);

private:
    struct Connection;
    void serveOne();
    void converse(Connection& connection);
    bool startTls(Connection& connection);
    void makeCertificate();

    bool _offerStartTls;
    TempFolder _folder;
    std::string _caFile;
    std::string _keyFile;
    int _listener = -1;
    std::uint16_t _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _done = false;
    bool _received = false;
    Mail _mail;
};

/// Splits a mail's data into its top headers and MIME parts, decoding each part's body.
SmtpSink::Mail parseMail(const std::string& data);

}  // namespace rez::test
