#include "engine/net/MailSender.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>

#include "engine/codec/Base64.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/ErrorBoundary.hpp"

namespace rez {

namespace {

constexpr const char* ALLOWED_PROTOCOLS = "smtp,smtps";

// An address that could end the command or the header it stands in is no address.
bool isSafeAddress(const std::string& address) {
    return !address.empty() && address.find_first_of("\r\n<>") == std::string::npos;
}

std::string withoutLineBreaks(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

bool isPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 0x20 && code < 0x7F;
    });
}

}  // namespace

struct MailSender::Mail {
    OwnerLink owner;
    Completion completion;
    MailResult result;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* recipients = nullptr;
    bool finished = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~Mail() {
        if (mime != nullptr) curl_mime_free(mime);
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
        if (recipients != nullptr) curl_slist_free_all(recipients);
    }
};

MailSender::MailSender(MailSettings settings) : _settings(std::move(settings)) {}

MailSender::~MailSender() {
    for (auto& mail : _mails) {
        if (mail->easy != nullptr && !mail->finished) _multi.remove(mail->easy);
    }
}

std::string MailSender::headerText(const std::string& text) {
    std::string flat = withoutLineBreaks(text);
    if (isPlainAscii(flat)) return flat;
    return "=?UTF-8?B?" + Base64::encode(flat) + "?=";
}

std::string MailSender::mailbox(const MailAddress& address) {
    if (address.displayName.empty()) return "<" + address.address + ">";
    std::string name = withoutLineBreaks(address.displayName);
    if (!isPlainAscii(name)) return headerText(name) + " <" + address.address + ">";
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + address.address + ">";
}

void MailSender::send(const Owner& owner, MailMessage message, Completion completion) {
    auto mail = std::make_unique<Mail>();
    mail->owner = OwnerLink(owner);
    mail->completion = std::move(completion);
    Mail& m = *mail;
    _mails.push_back(std::move(mail));
    if (!prepare(m, message)) {
        m.finished = true;
        EngineLog::warn("MailSender", "mail not sent: {}", m.result.error);
    }
}

bool MailSender::prepare(Mail& mail, const MailMessage& message) {
    const bool addressesSafe =
        isSafeAddress(_settings.from.address) && !_settings.to.empty() &&
        std::all_of(_settings.to.begin(), _settings.to.end(), [](const MailAddress& to) { return isSafeAddress(to.address); });
    if (!addressesSafe) {
        mail.result.error = "the sender or a recipient is missing or not a plain address";
        return false;
    }
    if (message.parts.empty()) {
        mail.result.error = "the mail has no parts";
        return false;
    }
    mail.easy = curl_easy_init();
    if (mail.easy == nullptr) {
        mail.result.error = "no transfer could be made";
        return false;
    }
    CURL* easy = mail.easy;
    curl_easy_setopt(easy, CURLOPT_URL, _settings.serverUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, _settings.caFile.c_str());
    // A password never travels in the clear; without one, encryption is taken when offered.
    curl_easy_setopt(easy, CURLOPT_USE_SSL,
                     _settings.user.empty() ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
    if (!_settings.user.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, _settings.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, _settings.password.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, _settings.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _settings.stallTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, mail.errorText.data());
    // Mail is rare: say goodbye to the server at once instead of keeping the link for a next mail.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ("<" + _settings.from.address + ">").c_str());
    for (const MailAddress& to : _settings.to)
        mail.recipients = curl_slist_append(mail.recipients, ("<" + to.address + ">").c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, mail.recipients);

    std::string toLine = "To: ";
    for (std::size_t i = 0; i < _settings.to.size(); ++i) toLine += (i > 0 ? ", " : "") + mailbox(_settings.to[i]);
    for (const std::string& line :
         {"From: " + mailbox(MailAddress{_settings.from.address, {}}),
          "Reply-To: " + mailbox(MailAddress{_settings.from.address, {}}), toLine, "Subject: " + headerText(message.subject)}) {
        mail.headers = curl_slist_append(mail.headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, mail.headers);

    mail.mime = curl_mime_init(easy);
    for (const MailPart& part : message.parts) {
        curl_mimepart* mimePart = curl_mime_addpart(mail.mime);
        curl_mime_data(mimePart, part.data.data(), part.data.size());
        if (part.fileName.empty()) {
            curl_mime_type(mimePart, part.contentType.c_str());
            curl_mime_encoder(mimePart, "quoted-printable");
        } else {
            const std::string name = withoutLineBreaks(part.fileName);
            curl_mime_type(mimePart, (part.contentType + "; name=\"" + name + "\"").c_str());
            curl_mime_filename(mimePart, name.c_str());
            curl_mime_encoder(mimePart, "base64");
        }
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mail.mime);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    if (!_multi.add(easy)) {
        mail.result.error = "the transfer could not be started";
        return false;
    }
    return true;
}

void MailSender::waitForActivity(int timeoutMs) {
    const bool ready = std::any_of(_mails.begin(), _mails.end(), [](const auto& mail) { return mail->finished; });
    if (!ready) _multi.wait(timeoutMs);
}

void MailSender::poll() {
    for (std::size_t i = _mails.size(); i-- > 0;) {
        Mail& mail = *_mails[i];
        if (mail.owner.alive()) continue;
        if (mail.easy != nullptr && !mail.finished) _multi.remove(mail.easy);
        _mails.erase(_mails.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const CurlMulti::Finished& done : _multi.takeFinished()) {
        auto it = std::find_if(_mails.begin(), _mails.end(), [&](const auto& mail) { return mail->easy == done.easy; });
        if (it == _mails.end()) continue;
        Mail& mail = **it;
        mail.finished = true;
        const auto code = static_cast<CURLcode>(done.code);
        mail.result.sent = code == CURLE_OK;
        if (!mail.result.sent) {
            mail.result.error = mail.errorText[0] != '\0' ? std::string(mail.errorText.data()) : curl_easy_strerror(code);
            EngineLog::warn("MailSender", "mail not sent: {}", mail.result.error);
        }
    }
    std::vector<std::unique_ptr<Mail>> finished;
    for (auto it = _mails.begin(); it != _mails.end();) {
        if ((*it)->finished) {
            finished.push_back(std::move(*it));
            it = _mails.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& mail : finished) {
        if (!mail->owner.alive() || !mail->completion) continue;
        ErrorBoundary::guard("mail completion", [&] { mail->completion(mail->result); });
    }
}

}  // namespace rez
