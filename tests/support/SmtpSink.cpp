/*
 * Plays the server side of one SMTP conversation on a background thread and keeps what the client
 * sent for the test to read. The constructor makes the certificate when STARTTLS is offered, opens
 * the listener and then starts the thread, which accepts one client, answers its commands and
 * parses the data block into headers and decoded parts. The thread and the test share `_mail`,
 * `_received` and `_done`, which are touched under `_mutex`. `_done` is set once the conversation
 * is over, and that wakes a waiting `mail()`.
 */
#include "support/SmtpSink.hpp"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "engine/codec/Base64.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez::test {

namespace {

// The lambda takes an unsigned char because `std::tolower` is undefined for the negative values a
// plain char may hold above 0x7F.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    // Text of nothing but blanks has to leave early: `substr` throws when it is told to start at
    // npos.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Header lines up to the first empty line, folded lines joined; `rest` gets what follows.
std::map<std::string, std::string> readHeaders(const std::string& text, std::string& rest) {
    std::map<std::string, std::string> headers;
    std::size_t at = 0;
    std::string last;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A last line without a line end runs to the end of the text, and `at` moves there so that
        // the loop stops.
        at = end == std::string::npos ? text.size() : end + 2;
        // `at` is already past the empty line, so `rest` will start with the first byte of the
        // body.
        if (line.empty()) break;
        // A line that starts with a blank continues the header before it. The join is a single
        // space, so a parameter on a folded line still follows a blank or ";" as `parameter`
        // requires.
        if ((line[0] == ' ' || line[0] == '\t') && !last.empty()) {
            headers[last] += " " + trimmed(line);
            continue;
        }
        const auto colon = line.find(':');
        // A line without a colon is skipped and leaves `last` alone, so a folded line after it
        // still joins the earlier header.
        if (colon == std::string::npos) continue;
        last = lowerCase(line.substr(0, colon));
        // A header that comes twice keeps its later value.
        headers[last] = trimmed(line.substr(colon + 1));
    }
    rest = text.substr(std::min(at, text.size()));
    return headers;
}

// Copies plain characters and turns "=" with two hex digits into one byte: "a=3Db" gives "a=b". A
// "=" before a line end vanishes together with that line end, and one with fewer than two
// characters after it at the end of the text is dropped. The `compare` may start right at the end
// of the text, which is allowed and simply does not match.
std::string decodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (text.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;  // a soft line break
        } else if (i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

// `encoding` must come in lower case, as `parseMail` passes it. An encoding other than the two
// handled here, or none, leaves the body as it came.
std::string decodeBody(const std::string& encoding, const std::string& body) {
    if (encoding == "base64") {
        std::string flat = body;
        // Base64 in mail is broken into lines, so the line ends go before decoding; a body that
        // does not decode becomes empty.
        std::erase_if(flat, [](char c) { return c == '\r' || c == '\n'; });
        const auto bytes = Base64::decode(flat);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    if (encoding == "quoted-printable") return decodeQuotedPrintable(body);
    return body;
}

/// Undoes the doubled dots that keep a line of the mail from ending the data.
std::string unstuffed(const std::string& data) {
    std::string out;
    std::size_t at = 0;
    while (at < data.size()) {
        const auto end = data.find("\r\n", at);
        // The line keeps its line end, so that joining the lines gives back the same text less the
        // extra dots: "..x" becomes ".x", while ".x" stays.
        std::string line = data.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
        if (line.starts_with("..")) line.erase(0, 1);
        out += line;
        at = end == std::string::npos ? data.size() : end + 2;
    }
    return out;
}

}  // namespace

// Lowers the name because `readHeaders` stores its keys that way. A missing header and an empty
// one look the same to the caller.
std::string SmtpSink::Part::header(const std::string& name) const {
    const auto it = headers.find(lowerCase(name));
    return it == headers.end() ? std::string() : it->second;
}

std::string SmtpSink::Part::parameter(const std::string& headerName, const std::string& parameterName) const {
    const std::string value = header(headerName);
    const std::string key = parameterName + "=";
    std::size_t at = 0;
    while ((at = value.find(key, at)) != std::string::npos) {
        // The key must begin a parameter, not end a longer one: a search for `name` in
        // `attachment; filename="a.txt"` finds "name=" after an "e" and goes on.
        const bool starts = at == 0 || value[at - 1] == ';' || value[at - 1] == ' ';
        at += key.size();
        if (!starts) continue;
        // A quoted value runs to the next quote and may therefore hold ";" or blanks; a bare one
        // ends at the next ";".
        if (at < value.size() && value[at] == '"') return value.substr(at + 1, value.find('"', at + 1) - at - 1);
        return trimmed(value.substr(at, value.find(';', at) - at));
    }
    return {};
}

SmtpSink::Mail parseMail(const std::string& data) {
    SmtpSink::Mail mail;
    std::string rest;
    mail.envelope.headers = readHeaders(data, rest);
    mail.envelope.body = rest;
    const std::string boundary = mail.envelope.parameter("Content-Type", "boundary");
    // Mail without a boundary is not multipart: its text stays in `envelope.body` and `parts`
    // stays empty.
    if (boundary.empty()) return mail;
    const std::string delimiter = "--" + boundary;
    std::size_t at = rest.find(delimiter);
    while (at != std::string::npos) {
        at += delimiter.size();
        // A delimiter followed by "--" closes the last part.
        if (rest.compare(at, 2, "--") == 0) break;
        // The line end before a delimiter belongs to the delimiter, so it is searched for with it
        // and stays out of the part's body.
        const auto next = rest.find("\r\n" + delimiter, at);
        if (next == std::string::npos) break;
        const std::string chunk = rest.substr(at + 2, next - at - 2);
        SmtpSink::Part part;
        std::string body;
        part.headers = readHeaders(chunk, body);
        part.body = decodeBody(lowerCase(part.header("Content-Transfer-Encoding")), body);
        mail.parts.push_back(std::move(part));
        // Skips the line end, so `at` stands on the next delimiter's dashes, where the top of the
        // loop expects it.
        at = next + 2;
    }
    return mail;
}

/// One client's link, in the clear until STARTTLS.
struct SmtpSink::Connection {
    // Stays negative when `accept` fails, and the destructor then closes nothing.
    int fd = -1;
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;

    // The TLS goodbye is written to the socket, so it must come before `close`. `SSL_set_fd` does
    // not hand the descriptor over, which is why it is closed here as well.
    ~Connection() {
        if (ssl != nullptr) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        if (context != nullptr) SSL_CTX_free(context);
        if (fd >= 0) ::close(fd);
    }
    // Zero or less means that the client has gone or the link has failed; `converse` ends on
    // either.
    long receive(char* buffer, std::size_t size) {
        if (ssl != nullptr) return SSL_read(ssl, buffer, static_cast<int>(size));
        return ::recv(fd, buffer, size, 0);
    }
    // Goes through TLS as soon as `ssl` is set. In the clear, MSG_NOSIGNAL keeps a client that has
    // left from killing the test process with SIGPIPE. The result is ignored, since the next
    // `receive` notices a broken link.
    void reply(const std::string& text) {
        if (ssl != nullptr) {
            SSL_write(ssl, text.data(), static_cast<int>(text.size()));
        } else {
            ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        }
    }
};

SmtpSink::SmtpSink(bool offerStartTls) : _offerStartTls(offerStartTls) {
    if (_offerStartTls) makeCertificate();
    _listener = listenOnLoopback(_port);
    // Started last, in the body: the thread uses the listener and the certificate files, and also
    // `_mutex` and `_changed`, which are declared after `_thread` and so are built after it.
    _thread = std::thread([this] { serveOne(); });
}

SmtpSink::~SmtpSink() {
    ::shutdown(_listener, SHUT_RDWR);
    // Shutting the listener down wakes an `accept` that no client has answered. A conversation
    // under way is not cut short, so the join waits until its client leaves. The listener is
    // closed after the join, when the thread can no longer use it.
    if (_thread.joinable()) _thread.join();
    ::close(_listener);
}

bool SmtpSink::received() {
    std::lock_guard lock(_mutex);
    return _received;
}

std::optional<SmtpSink::Mail> SmtpSink::mail(int timeoutMs) {
    std::unique_lock lock(_mutex);
    // The wait is for the end of the conversation, not of the data, so the recorded commands are
    // complete. A conversation that ended without a mail gives nullopt just as a timeout does.
    if (!_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _done; })) return std::nullopt;
    if (!_received) return std::nullopt;
    return _mail;
}

void SmtpSink::makeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same, which makes the certificate self-signed.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // The address stands as an IP alternative name because clients check an IP host against that,
    // and CA:TRUE lets the certificate serve as its own authority through `caFile`.
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers the fields set above, so it has to come after them.
    X509_sign(certificate, key, EVP_sha256());
    _caFile = (_folder / "sink.pem").string();
    _keyFile = (_folder / "sink.key").string();
    BIO* certificateFile = BIO_new_file(_caFile.c_str(), "w");
    PEM_write_bio_X509(certificateFile, certificate);
    BIO_free(certificateFile);
    BIO* keyFile = BIO_new_file(_keyFile.c_str(), "w");
    // Written without a cipher, so `startTls` can load the key with no passphrase.
    PEM_write_bio_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(keyFile);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

void SmtpSink::serveOne() {
    Connection connection;
    connection.fd = ::accept(_listener, nullptr, nullptr);
    if (connection.fd >= 0) converse(connection);
    // Reached also when `accept` failed or the client broke off, so `mail()` does not sit out its
    // whole timeout.
    std::lock_guard lock(_mutex);
    _done = true;
    _changed.notify_all();
}

bool SmtpSink::startTls(Connection& connection) {
    connection.context = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(connection.context, _caFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(connection.context, _keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        return false;
    }
    // `connection` owns the context and the session, so its destructor frees them on each way out.
    // From here on `receive` and `reply` use TLS, so the "220" must already have been sent.
    connection.ssl = SSL_new(connection.context);
    SSL_set_fd(connection.ssl, connection.fd);
    if (SSL_accept(connection.ssl) == 1) return true;
    // OpenSSL keeps its errors in a queue for the thread; a failed handshake must not leave its
    // entries for later calls.
    ERR_clear_error();
    return false;
}

void SmtpSink::converse(Connection& connection) {
    connection.reply("220 sink ready\r\n");
    // Bytes received but not yet used. A read may end in mid-line or carry several commands, so
    // lines are cut from here and not from `buffer`.
    std::string pending;
    std::string data;
    bool inData = false;
    char buffer[4096];
    for (;;) {
        const long got = connection.receive(buffer, sizeof(buffer));
        if (got <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(got));
        if (inData) {
            const auto end = pending.find("\r\n.\r\n");
            if (end == std::string::npos) continue;
            // `end + 2` keeps the line end of the mail's last line; `end + 5` below also drops the
            // lone dot with its own line end.
            data = unstuffed(pending.substr(0, end + 2));
            pending.erase(0, end + 5);
            inData = false;
            {
                std::lock_guard lock(_mutex);
                const Mail parsed = parseMail(data);
                // Copies these two members alone, because the commands, sender and recipients
                // gathered in `_mail` must survive.
                _mail.envelope = parsed.envelope;
                _mail.parts = parsed.parts;
                _received = true;
            }
            connection.reply("250 taken\r\n");
        }
        std::size_t lineEnd;
        // Stops once `inData` is set, so that lines of the mail are not taken for commands.
        while (!inData && (lineEnd = pending.find("\r\n")) != std::string::npos) {
            const std::string line = pending.substr(0, lineEnd);
            pending.erase(0, lineEnd + 2);
            {
                std::lock_guard lock(_mutex);
                (connection.ssl != nullptr ? _mail.encryptedCommands : _mail.plainCommands).push_back(line);
            }
            // The verb ends at the first blank or colon: "MAIL FROM:<x>" gives "mail".
            const std::string verb = lowerCase(line.substr(0, line.find_first_of(" :")));
            if (verb == "ehlo") {
                // STARTTLS is not offered again once the link is encrypted.
                const bool offer = _offerStartTls && connection.ssl == nullptr;
                connection.reply(offer ? "250-sink\r\n250-STARTTLS\r\n250 8BITMIME\r\n" : "250-sink\r\n250 8BITMIME\r\n");
            } else if (verb == "starttls" && _offerStartTls && connection.ssl == nullptr) {
                connection.reply("220 go ahead\r\n");
                if (!startTls(connection)) return;
            } else if (verb == "mail") {
                std::lock_guard lock(_mutex);
                // Takes what follows the first colon, with any parameters: "MAIL FROM:<x>
                // BODY=8BITMIME" gives "<x> BODY=8BITMIME".
                _mail.mailFrom = trimmed(line.substr(line.find(':') + 1));
                connection.reply("250 ok\r\n");
            } else if (verb == "rcpt") {
                std::lock_guard lock(_mutex);
                _mail.recipients.push_back(trimmed(line.substr(line.find(':') + 1)));
                connection.reply("250 ok\r\n");
            } else if (verb == "data") {
                inData = true;
                connection.reply("354 go on\r\n");
            } else if (verb == "quit") {
                connection.reply("221 bye\r\n");
                return;
            } else {
                connection.reply("502 not here\r\n");
            }
        }
    }
}

}  // namespace rez::test
