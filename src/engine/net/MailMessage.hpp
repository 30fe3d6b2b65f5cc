#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rez {

struct MailAddress {
    std::string address;
    std::string displayName;
};

/// One MIME part of a mail: inline text, or an attachment with its file name.
struct MailPart {
    std::string contentType;
    std::string fileName;  // empty for inline text
    std::string data;

    static MailPart text(std::string body) { return MailPart{"text/plain; charset=utf-8", {}, std::move(body)}; }
    static MailPart attachment(std::string fileName, std::string contentType, std::span<const std::uint8_t> bytes) {
        return MailPart{std::move(contentType), std::move(fileName), std::string(bytes.begin(), bytes.end())};
    }
};

/// A multipart mail; its parts go in the order given.
struct MailMessage {
    std::string subject;
    std::vector<MailPart> parts;
};

}  // namespace rez
