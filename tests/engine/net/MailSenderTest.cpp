/*
 * Sends mail to small SMTP servers on loopback and checks both the result given to the caller and
 * what went over the wire. The hand-written responder runs on its own thread, takes one
 * unencrypted connection and keeps all it receives, while the sink from the test support code
 * serves the encrypted cases. The test thread polls the sender until a result arrives. Only then
 * does it read the responder's record, because reading joins that thread.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "engine/codec/Base64.hpp"
#include "engine/net/MailSender.hpp"
#include "support/LogCapture.hpp"
#include "support/LoopbackSocket.hpp"
#include "support/SmtpSink.hpp"

namespace rez {
namespace {

/// Just enough of an SMTP server to take one mail on a loopback port, keeping all it was told.
class SmtpResponder {
public:
    // The socket is listening before the thread starts, so a client that connects early waits in
    // the queue until accept is reached.
    SmtpResponder() {
        _listener = test::listenOnLoopback(_port);
        _thread = std::thread([this] { serveOne(); });
    }
    // Shutting the listener down wakes an accept that no client ever answered, so the join can
    // return. The descriptor is closed only after the join, when the thread can no longer be using
    // it. With a client still connected, the join lasts until that client quits or disconnects.
    ~SmtpResponder() {
        ::shutdown(_listener, SHUT_RDWR);
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }
    SmtpResponder(const SmtpResponder&) = delete;
    SmtpResponder& operator=(const SmtpResponder&) = delete;

    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(_port); }
    /// Everything the client sent; read once the mail's result has come.
    std::string transcript() {
        if (_thread.joinable()) _thread.join();
        return _transcript;
    }
    std::string data() {
        // Called only for its join, which makes the mail text complete before it is read.
        transcript();
        return _data;
    }

private:
    void serveOne() {
        const int fd = ::accept(_listener, nullptr, nullptr);
        if (fd < 0) return;
        reply(fd, "220 responder ready\r\n");
        // TCP keeps no message borders, so one read may hold half a line or several; whatever is
        // not yet complete stays here for the next read.
        std::string pending;
        bool inData = false;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
            _transcript.append(buffer, static_cast<std::size_t>(got));
            if (inData) {
                const auto end = pending.find("\r\n.\r\n");
                if (end == std::string::npos) continue;
                // The text keeps the line break before the closing dot, and the five bytes of the
                // whole marker are removed. For "Hi\r\n.\r\nQUIT\r\n" the marker is found at 2,
                // the mail becomes "Hi\r\n", and "QUIT\r\n" is left for the command loop below.
                _data = pending.substr(0, end + 2);
                pending.erase(0, end + 5);
                inData = false;
                reply(fd, "250 taken\r\n");
            }
            std::size_t lineEnd;
            // Stops as soon as DATA is seen, because what follows is mail text and must not be
            // read as commands.
            while (!inData && (lineEnd = pending.find("\r\n")) != std::string::npos) {
                const std::string line = pending.substr(0, lineEnd);
                pending.erase(0, lineEnd + 2);
                if (line.rfind("EHLO", 0) == 0) {
                    // In a reply of several lines a hyphen after the code means that more follows,
                    // and a space marks the last one. Log-in is offered here without STARTTLS,
                    // which is the case the password test needs.
                    reply(fd, "250-responder\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
                } else if (line.rfind("MAIL FROM", 0) == 0 || line.rfind("RCPT TO", 0) == 0) {
                    reply(fd, "250 ok\r\n");
                } else if (line.rfind("AUTH", 0) == 0) {
                    reply(fd, "235 welcome\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    reply(fd, "354 go on\r\n");
                } else if (line == "QUIT") {
                    reply(fd, "221 bye\r\n");
                    ::close(fd);
                    return;
                } else {
                    reply(fd, "502 not here\r\n");
                }
            }
        }
        ::close(fd);
    }
    // MSG_NOSIGNAL turns a write to a client that has already gone into an error return; a SIGPIPE
    // would end the whole test program.
    static void reply(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    int _listener = -1;
    std::uint16_t _port = 0;
    std::thread _thread;
    std::string _transcript;
    std::string _data;
};

// Sends one mail and polls until its result comes. The owner and the result live on this stack
// frame, so the wait has to end before returning. If the rounds run out, an unsent result with its
// own text is returned, which tells a silent sender from a refused mail.
MailResult sendAndWait(MailSender& sender, MailMessage message) {
    Owner owner;
    std::optional<MailResult> result;
    sender.send(owner, std::move(message), [&](const MailResult& r) { result = r; });
    EXPECT_FALSE(result) << "no result inside send";
    for (int i = 0; i < 400 && !result; ++i) {
        sender.waitForActivity(50);
        sender.poll();
    }
    return result.value_or(MailResult{false, "no result"});
}

// The base64 body of the part whose headers mention `fileName`.
std::string attachmentBody(const std::string& data, const std::string& fileName) {
    const auto header = data.find("filename=\"" + fileName + "\"");
    if (header == std::string::npos) return {};
    // The blank line ends the headers of the part, and its four bytes are skipped. The body then
    // runs up to the line break before the next boundary, which begins with two hyphens.
    const auto start = data.find("\r\n\r\n", header) + 4;
    const auto end = data.find("\r\n--", start);
    std::string body = data.substr(start, end - start);
    // Base64 in a mail is wrapped into lines, so the breaks are taken out to leave one string: a
    // body split as "UEsD\r\nBAD/" becomes "UEsDBAD/".
    std::erase_if(body, [](char c) { return c == '\r' || c == '\n'; });
    return body;
}

TEST(MailSender, SendsAMultipartMailWithAttachments) {
    SmtpResponder responder;
    // The sender's display name must not reach the From line, which is expected to hold the bare
    // address. The quotes in the recipient's name have to come out escaped with backslashes.
    MailSender sender(MailSettings{responder.url(), {"dev@example.test", "ignored"}, {{"dev@example.test", "Dev \"Box\""}}});
    const std::vector<std::uint8_t> zip = {'P', 'K', 3, 4, 0, 0xFF};
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    MailMessage message{"AUTO_LOGS 01.02.2026 10:11:12 013",
                        {MailPart::attachment("log_01_02_2026__ 10_11_12_013.zip", "application/zip", zip),
                         MailPart::attachment("screenshot.jpeg", "image/jpeg", jpeg),
                         MailPart::text("This message contain rezavovov log file. \nSee attachment...\n\nos:Linux\n")}};
    const MailResult result = sendAndWait(sender, message);
    EXPECT_TRUE(result.sent) << result.error;

    const std::string transcript = responder.transcript();
    EXPECT_NE(transcript.find("MAIL FROM:<dev@example.test>"), std::string::npos);
    EXPECT_NE(transcript.find("RCPT TO:<dev@example.test>"), std::string::npos);
    const std::string data = responder.data();
    EXPECT_NE(data.find("From: <dev@example.test>\r\n"), std::string::npos) << "address only";
    EXPECT_NE(data.find("Reply-To: <dev@example.test>\r\n"), std::string::npos);
    EXPECT_NE(data.find("To: \"Dev \\\"Box\\\"\" <dev@example.test>\r\n"), std::string::npos);
    EXPECT_NE(data.find("Subject: AUTO_LOGS 01.02.2026 10:11:12 013\r\n"), std::string::npos);
    EXPECT_NE(data.find("multipart/mixed"), std::string::npos);
    EXPECT_NE(data.find("name=\"screenshot.jpeg\""), std::string::npos);
    EXPECT_EQ(Base64::decode(attachmentBody(data, "log_01_02_2026__ 10_11_12_013.zip")), zip);
    EXPECT_EQ(Base64::decode(attachmentBody(data, "screenshot.jpeg")), jpeg);
    EXPECT_NE(data.find("See attachment..."), std::string::npos);
    EXPECT_LT(data.find("screenshot.jpeg"), data.find("See attachment...")) << "parts keep their order";
}

TEST(MailSender, HeaderTextCannotBreakOutOfItsLine) {
    // CR and LF are each replaced by a space, hence the two spaces where one line break stood.
    EXPECT_EQ(MailSender::headerText("AUTO_LOGS\r\nBcc: x@evil.test"), "AUTO_LOGS  Bcc: x@evil.test");
    EXPECT_EQ(MailSender::headerText("Привет"), "=?UTF-8?B?0J/RgNC40LLQtdGC?=");
    // The name is four bytes in UTF-8, so its base64 ends in two padding signs; an encoded name
    // stands without the quotes that a plain one gets.
    EXPECT_EQ(MailSender::mailbox({"a@b.test", "Zoë"}), "=?UTF-8?B?Wm/Dqw==?= <a@b.test>");
    MailSender sender(MailSettings{"smtp://127.0.0.1:1", {"a@b.test>\r\nRCPT TO:<x@evil.test", {}}, {{"a@b.test", {}}}});
    test::LogCapture log;
    const MailResult result = sendAndWait(sender, MailMessage{"s", {MailPart::text("t")}});
    EXPECT_FALSE(result.sent);
}

TEST(MailSender, AnUnencryptedServerNeverSeesThePassword) {
    SmtpResponder responder;
    test::LogCapture log;
    // The responder offers AUTH but no encryption, so the sender has to fail rather than use the
    // log-in it was given.
    MailSettings settings{responder.url(), {"dev@example.test", {}}, {{"dev@example.test", {}}}, "dev", "hunter2-secret"};
    MailSender sender(settings);
    const MailResult result = sendAndWait(sender, MailMessage{"s", {MailPart::text("t")}});
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(responder.transcript().find("AUTH"), std::string::npos) << "no log-in was tried in the clear";
    EXPECT_EQ(responder.transcript().find("hunter2"), std::string::npos);
    // The LOGIN method sends the password as bare base64, so that form is searched for as well as
    // the plain text.
    EXPECT_EQ(responder.transcript().find(Base64::encode(std::string_view("hunter2-secret"))), std::string::npos);
    EXPECT_EQ(log.all().find("hunter2"), std::string::npos);
}

TEST(MailSender, TakesStartTlsWhenTheServerOffersItAndSendsNothingInTheClearAfterwards) {
    test::SmtpSink sink(true);
    MailSettings settings{sink.url(), {"dev@example.test", {}}, {{"dev@example.test", "Dev"}}};
    // Makes the sink's certificate verifiable. The next test leaves this setting out, and there
    // the mail has to fail.
    settings.caFile = sink.caFile();
    MailSender sender(settings);
    const std::vector<std::uint8_t> zip = {'P', 'K', 3, 4};
    const MailResult result =
        sendAndWait(sender, MailMessage{"s", {MailPart::attachment("log.zip", "application/zip", zip), MailPart::text("t")}});
    EXPECT_TRUE(result.sent) << result.error;
    const auto mail = sink.mail();
    ASSERT_TRUE(mail);
    // Taking the last element of an empty list is undefined, so this has to stop the test before
    // the next check.
    ASSERT_FALSE(mail->plainCommands.empty());
    EXPECT_EQ(mail->plainCommands.back(), "STARTTLS") << "the link is encrypted before anything but the greeting";
    EXPECT_EQ(mail->mailFrom, "<dev@example.test>");
    ASSERT_EQ(mail->parts.size(), 2u);
    EXPECT_EQ(std::vector<std::uint8_t>(mail->parts[0].body.begin(), mail->parts[0].body.end()), zip);
}

TEST(MailSender, AServerWhoseCertificateIsNotTrustedGetsNoMail) {
    test::SmtpSink sink(true);
    test::LogCapture log;
    MailSender sender(MailSettings{sink.url(), {"dev@example.test", {}}, {{"dev@example.test", {}}}});
    const MailResult result = sendAndWait(sender, MailMessage{"s", {MailPart::text("secret log")}});
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(sink.received());
    const auto mail = sink.mail();
    EXPECT_FALSE(mail) << "nothing was taken";
}

}  // namespace
}  // namespace rez
