#pragma once

#include <string>
#include <string_view>

#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

/// The environment of a phone or tablet, registered as "Environment": it adds the mobile systems,
/// the model, and the choice of density bucket, device class and scale factors for a landscape display.
class MobileEnvironmentUtil final : public EnvironmentUtil {
public:
    static constexpr std::string_view BASELINE_EXTENDED = "baselineExtended";
    static constexpr std::string_view BASELINE_CONSTRAINED = "baselineConstrained";

    MobileEnvironmentUtil(const RuntimeFacts& runtime, IDebugConsole& console);

    /// "is not set", or "File doesn't exist!" when the system's build properties could not be read.
    const std::string& androidString() const { return _androidString; }
    const std::string& profile() const { return _profile; }

private:
    void readBuildProperties(const std::filesystem::path& file);
    void chooseBucket();

    std::string _profile;
    std::string _androidString = "is not set";
};

}  // namespace rez
