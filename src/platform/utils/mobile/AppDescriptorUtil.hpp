#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/wiring/Wireable.hpp"

namespace rez {

/// A fault of the packaged application descriptor; start-up cannot go on.
class AppDescriptorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the application descriptor that ships beside the program, registered as "AppDescriptor":
/// the version number and the iOS property list, from which the social network's application id comes.
class AppDescriptorUtil final : public Wireable {
public:
    /// The descriptor's file name, beside the program.
    static constexpr const char* FILE_NAME = "app.xml";

    /// The version number of the last descriptor read.
    static inline std::string appVersion;

    /// Reads the descriptor; an unreadable file or a property list with an unknown element throws.
    explicit AppDescriptorUtil(const std::filesystem::path& descriptorFile);
    ~AppDescriptorUtil() override;

    /// The social network's application id: the first URL scheme without its "fb". Throws when it differs
    /// from the "FacebookAppID" entry, since the two must name one application.
    std::string fbAppId() const;

    /// The iOS property list: texts, lists, maps and flags.
    const nlohmann::json& iosProperties() const { return *_iosProperties; }

private:
    std::unique_ptr<nlohmann::json> _iosProperties;
};

}  // namespace rez
